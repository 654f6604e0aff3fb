#pragma once

#include "core/feedback/cue_player.h"

#include <QString>

#include <functional>
#include <memory>

// Makes its player only when a cue is first asked for or prepare() is called,
// so that neither the player's libraries nor the audio backend hold up the
// first screen. The platform's player is made by the file the build picks:
// deferred_cue_player_linux.cpp (the sound plugin, PluginCuePlayer),
// _windows.cpp (the system's own sound call), _web.cpp (the page's Web Audio).
class DeferredCuePlayer final : public CuePlayer
{
public:
    using Make = std::function<std::unique_ptr<CuePlayer>()>;

    // The platform's player, for the cues in defaultFolder().
    DeferredCuePlayer();
    // The player `make` makes, once.
    explicit DeferredCuePlayer(Make make);

    void prepare();
    void play(Cue cue) override;

    // The folder "suoni" beside the program; in the browser, beside the page.
    static QString defaultFolder();

private:
    static std::unique_ptr<CuePlayer> platformPlayer();
    // `name` in the program's own folder; in the browser, relative to the
    // page's address (deferred_cue_player_desktop.cpp, _web.cpp).
    static QString besideProgram(const QString &name);

    Make m_make;
    std::unique_ptr<CuePlayer> m_player;
};
