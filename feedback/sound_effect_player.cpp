#include "feedback/sound_effect_player.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>

namespace {

constexpr std::array allCues = {Cue::Si1, Cue::Si2, Cue::Si3, Cue::Si4, Cue::No};

} // namespace

SoundEffectPlayer::SoundEffectPlayer(const QString &folder, QObject *parent)
    : QObject(parent)
{
    const QDir dir(folder);
    for (const Cue cue : allCues) {
        const auto index = static_cast<std::size_t>(cue);
        const QFileInfo file(dir.filePath(cueFileName(cue)));
        if (!file.isFile())
            continue;
        m_files[index] = QUrl::fromLocalFile(file.absoluteFilePath());
        m_effects[index] = load(index);
    }
}

SoundEffectPlayer::~SoundEffectPlayer() = default;

QString SoundEffectPlayer::defaultFolder()
{
    // Through the link an installation puts in bin, to the program's own folder.
    const QFileInfo program(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    return program.dir().filePath(QStringLiteral("suoni"));
}

QSoundEffect *SoundEffectPlayer::load(std::size_t index)
{
    auto *effect = new QSoundEffect(this);
    effect->setSource(m_files[index]);
    return effect;
}

void SoundEffectPlayer::play(Cue cue)
{
    // Two effects would mix: the newer cue cuts off the older one. With Qt 6.4
    // on PulseAudio an effect that has played, cut off or not, may stay silent
    // on its next play, so it gives way to a freshly loaded one.
    if (m_played < m_effects.size()) {
        QSoundEffect *old = m_effects[m_played];
        old->stop();
        old->deleteLater();
        m_effects[m_played] = load(m_played);
        m_played = m_effects.size();
    }

    const auto index = static_cast<std::size_t>(cue);
    QSoundEffect *effect = m_effects[index];
    if (!effect || effect->status() == QSoundEffect::Error) {
        QApplication::beep();
        return;
    }
    effect->play();
    m_played = index;
}
