#include "feedback/sound_effect_player.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace {

constexpr std::array allCues = {Cue::Si1, Cue::Si2, Cue::Si3, Cue::Si4, Cue::No};

} // namespace

SoundEffectPlayer::SoundEffectPlayer(const QString &folder, QObject *parent)
    : QObject(parent)
{
    const QDir dir(folder);
    for (const Cue cue : allCues) {
        const QFileInfo file(dir.filePath(cueFileName(cue)));
        if (!file.isFile())
            continue;
        auto *effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
        m_effects[static_cast<std::size_t>(cue)] = effect;
    }
}

SoundEffectPlayer::~SoundEffectPlayer() = default;

QString SoundEffectPlayer::defaultFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("suoni"));
}

void SoundEffectPlayer::play(Cue cue)
{
    // Two effects would mix: the newer cue cuts off the older one.
    if (m_playing) {
        m_playing->stop();
        m_playing = nullptr;
    }
    QSoundEffect *effect = m_effects[static_cast<std::size_t>(cue)];
    if (!effect || effect->status() == QSoundEffect::Error) {
        QApplication::beep();
        return;
    }
    effect->play();
    m_playing = effect;
}
