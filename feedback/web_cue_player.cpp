#include "feedback/web_cue_player.h"

#include <emscripten/val.h>

namespace {

// The page's player; missing when the program runs in a page of its own.
emscripten::val suoni()
{
    return emscripten::val::global("numbrilloSuoni");
}

} // namespace

WebCuePlayer::WebCuePlayer(const QString &folder)
{
    emscripten::val player = suoni();
    if (player.isUndefined())
        return;
    emscripten::val files = emscripten::val::array();
    for (const Cue cue : allCues)
        files.call<void>("push", cueFileName(cue).toStdString());
    player.call<void>("prepara", folder.toStdString(), files);
}

void WebCuePlayer::play(Cue cue)
{
    emscripten::val player = suoni();
    if (!player.isUndefined())
        player.call<void>("suona", cueFileName(cue).toStdString());
}
