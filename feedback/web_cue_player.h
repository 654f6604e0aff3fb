#pragma once

#include "core/feedback/cue_player.h"

#include <QString>

// Plays the cues through the browser's Web Audio, by the page's half of the
// player (web_cue_player.js beside this file): the files in the folder
// "suoni" beside the page are fetched and decoded once, a newer cue cuts off
// the one still playing, and a file that is missing or cannot be decoded
// gives a short alert sound in its place.
//
// Unlike PulseCuePlayer, it does not wait for the repaint: play() only tells
// the page, which starts the sound once the program's handler has returned
// (the decoded file comes through a promise), on the browser's own audio
// thread; nothing the repaint needs waits on it. Of the cues asked for in one
// handler only the newest starts.
class WebCuePlayer final : public CuePlayer
{
public:
    // `folder` is relative to the page, so a school may replace the files on
    // its own server.
    explicit WebCuePlayer(const QString &folder);

    void play(Cue cue) override;
};
