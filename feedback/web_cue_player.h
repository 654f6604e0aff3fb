#pragma once

#include "core/feedback/modulo_colori_suoni.h"

#include <QString>

// Plays the cues through the browser's Web Audio, by the page's half of the
// player (web_cue_player.js beside this file): the files in the folder
// "suoni" beside the page are fetched and decoded once, a newer cue cuts off
// the one still playing, and a file that is missing or cannot be decoded
// gives a short alert sound in its place.
class WebCuePlayer final : public CuePlayer
{
public:
    // `folder` is relative to the page, so a school may replace the files on
    // its own server.
    explicit WebCuePlayer(const QString &folder);

    void play(Cue cue) override;
};
