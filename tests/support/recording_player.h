#pragma once

#include "core/feedback/cue_player.h"

#include <vector>

// Remembers the cues asked for, in order, instead of playing them.
class RecordingPlayer final : public CuePlayer
{
public:
    void play(Cue cue) override { cues.push_back(cue); }
    std::vector<Cue> cues;
};
