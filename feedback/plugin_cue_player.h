#pragma once

#include "core/feedback/cue_player.h"

#include <QPluginLoader>
#include <QString>

#include <functional>
#include <memory>

// Linux: the sound plugin's player. The plugin, and with it the sound
// server's client library, is loaded when this is made; without the plugin
// every cue gives the alert sound, as a missing cue file does.
class PluginCuePlayer final : public CuePlayer
{
public:
    using Beep = std::function<void()>;

    // `beep` is the alert sound; by default the platform's.
    PluginCuePlayer(const QString &pluginFile, const QString &folder, Beep beep = {});

    void play(Cue cue) override;

    // The plugin's file, as the build names it.
    static QString fileName();

private:
    Beep m_beep;
    QPluginLoader m_loader;
    // After the loader: the player goes before the plugin that holds its code.
    std::unique_ptr<CuePlayer> m_player;
};
