#pragma once

#include "core/feedback/cue_player.h"

#include <QString>

#include <array>
#include <functional>
#include <string>

// Plays the cues from the folder "suoni" with Windows' own call for a sound
// file (PlaySoundW), which returns at once: a newer cue cuts off the one still
// playing, and a file that is missing or cannot be played gives the system's
// default sound in its place.
//
// Unlike PulseCuePlayer, it starts the cue within play(), before the screen
// is repainted: the call only hands the file to the system's own sound thread
// and takes no lock nor waits for any answer, so the repaint is not held up.
// Of two cues asked for in one turn the second cuts off the first at once.
class WindowsCuePlayer final : public CuePlayer
{
public:
    // PlaySoundW's path and flags; the tests put a recorder in its place.
    using SoundCall = std::function<void(const wchar_t *path, unsigned long flags)>;

    explicit WindowsCuePlayer(const QString &folder, SoundCall playSound = {});

    void play(Cue cue) override;

    // Asynchronous, by file name, and nothing that silences the default sound
    // or lets a playing cue finish first.
    static unsigned long flags();

private:
    SoundCall m_playSound;
    // Kept for as long as a cue may be playing from them.
    std::array<std::wstring, cueCount> m_paths;
};
