// The sound plugin: the player of the cues through the sound server.

#include "feedback/cue_player_factory.h"
#include "feedback/pulse_cue_player.h"

#include <QObject>

class PulseCuePlugin final : public QObject, public CuePlayerFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CuePlayerFactory_iid)
    Q_INTERFACES(CuePlayerFactory)

public:
    std::unique_ptr<CuePlayer> createPlayer(const QString &folder,
                                            std::function<void()> beep) override
    {
        return std::make_unique<PulseCuePlayer>(folder, std::move(beep));
    }
};

#include "pulse_cue_plugin.moc"
