// The sound plugin's player: the sound server's client is loaded with it.

#include "feedback/cue_player_factory.h"
#include "feedback/deferred_cue_player.h"

#include <QApplication>

namespace {

// Every cue is the alert sound: the plugin could not be loaded.
class BeepPlayer final : public CuePlayer
{
public:
    explicit BeepPlayer(DeferredCuePlayer::Beep beep)
        : m_beep(std::move(beep))
    {}
    void play(Cue) override
    {
        if (m_beep)
            m_beep();
        else
            QApplication::beep();
    }

private:
    DeferredCuePlayer::Beep m_beep;
};

} // namespace

std::unique_ptr<CuePlayer> DeferredCuePlayer::platformPlayer()
{
    m_loader.setFileName(m_pluginFile);
    std::unique_ptr<CuePlayer> player;
    auto *factory = qobject_cast<CuePlayerFactory *>(m_loader.instance());
    if (factory)
        player = factory->createPlayer(m_folder, m_beep);
    if (!player) {
        qWarning("numbrillo: suoni non disponibili (%s)", qPrintable(m_loader.errorString()));
        player = std::make_unique<BeepPlayer>(m_beep);
    }
    return player;
}
