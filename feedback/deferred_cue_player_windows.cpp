#include "feedback/deferred_cue_player.h"
#include "feedback/windows_cue_player.h"

// Windows' own sound call is part of the system, always at hand: no plugin.
std::unique_ptr<CuePlayer> DeferredCuePlayer::platformPlayer()
{
    return std::make_unique<WindowsCuePlayer>(defaultFolder());
}
