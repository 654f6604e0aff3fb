/*
 * Plays cues through a player made by a plugin, and falls back to an alert sound when none could
 * be made.
 */
#include "feedback/plugin_cue_player.h"

#include "feedback/cue_player_factory.h"

#include <QApplication>

PluginCuePlayer::PluginCuePlayer(const QString &pluginFile, const QString &folder, Beep beep)
    : m_beep(std::move(beep))
    , m_loader(pluginFile)
{
    // instance() loads the plugin and gives null on failure, which qobject_cast passes on as null.
    if (auto *factory = qobject_cast<CuePlayerFactory *>(m_loader.instance()))
        m_player = factory->createPlayer(folder, m_beep);
    if (!m_player)
        qWarning("numbrillo: suoni non disponibili (%s)", qPrintable(m_loader.errorString()));
}

QString PluginCuePlayer::fileName()
{
    return QStringLiteral(NUMBRILLO_FEEDBACK_PLUGIN);
}

void PluginCuePlayer::play(Cue cue)
{
    if (m_player)
        m_player->play(cue);
    else if (m_beep)
        m_beep();
    else
        QApplication::beep();
}
