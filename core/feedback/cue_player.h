#pragma once

#include "core/feedback/cue.h"

#include <QString>

// The file of a cue inside the folder "suoni" beside the program.
inline QString cueFileName(Cue cue)
{
    const std::string_view file = cueFile(cue);
    return QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size()));
}

// What every platform's player does: starts a cue and returns at once; a
// newer cue cuts off one still playing. The screen answers the pupil first:
// the sound server's player starts the cue only after the repaint, and the
// Windows and browser players, whose start holds nothing up, say so.
class CuePlayer
{
public:
    virtual ~CuePlayer() = default;
    virtual void play(Cue cue) = 0;
};
