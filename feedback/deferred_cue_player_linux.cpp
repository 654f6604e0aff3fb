#include "feedback/deferred_cue_player.h"
#include "feedback/plugin_cue_player.h"

// The sound plugin's player, from beside the program: the sound server's
// client is loaded with it.
std::unique_ptr<CuePlayer> DeferredCuePlayer::platformPlayer()
{
    return std::make_unique<PluginCuePlayer>(besideProgram(PluginCuePlayer::fileName()),
                                             defaultFolder());
}
