#include "feedback/deferred_cue_player.h"
#include "feedback/web_cue_player.h"

// The browser's Web Audio, through the page: no plugin.
std::unique_ptr<CuePlayer> DeferredCuePlayer::platformPlayer()
{
    return std::make_unique<WebCuePlayer>(defaultFolder());
}

// Relative to the page's address, which the page's player fetches from.
QString DeferredCuePlayer::besideProgram(const QString &name)
{
    return name;
}
