// The sound plugin: the player of the cues through Qt Multimedia.

#include "feedback/cue_player_factory.h"
#include "feedback/sound_effect_player.h"

#include <QObject>

class SoundEffectPlugin final : public QObject, public CuePlayerFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CuePlayerFactory_iid)
    Q_INTERFACES(CuePlayerFactory)

public:
    std::unique_ptr<CuePlayer> createPlayer(const QString &folder) override
    {
        return std::make_unique<SoundEffectPlayer>(folder);
    }
};

#include "sound_effect_plugin.moc"
