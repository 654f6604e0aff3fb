#pragma once

#include "core/feedback/modulo_colori_suoni.h"

#include <QPluginLoader>
#include <QString>

#include <functional>
#include <memory>

// Loads the sound plugin and its player only when a cue is first asked for or
// prepare() is called, so that neither the plugin's libraries nor the audio
// backend hold up the first screen. Without the plugin every cue gives the
// platform's alert sound, as a missing cue file does. On Windows the player is
// the system's own sound call, in the browser the page's Web Audio, and there
// is no plugin.
class DeferredCuePlayer final : public CuePlayer
{
public:
    using Beep = std::function<void()>;

    // `beep` is the alert sound; by default the platform's.
    DeferredCuePlayer(QString pluginFile, QString folder, Beep beep = {});

    void prepare();
    void play(Cue cue) override;

    // The plugin and the folder "suoni" in the program's own folder.
    static QString defaultPluginFile();
    static QString defaultFolder();

private:
    // The platform's player; the build picks the file that makes it
    // (deferred_cue_player_linux.cpp, _windows.cpp, _web.cpp).
    std::unique_ptr<CuePlayer> platformPlayer();

    QString m_pluginFile;
    QString m_folder;
    Beep m_beep;
    QPluginLoader m_loader;
    // After the loader: the player goes before the plugin that holds its code.
    std::unique_ptr<CuePlayer> m_player;
    bool m_tried = false;
};
