#include "feedback/sound_effect_player.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>

#include <algorithm>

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
    // Two effects would mix: the newer cue cuts off the older one.
    if (m_playing) {
        m_playing->stop();
        // One still among m_effects is freed by renew(), which replaces it.
        if (std::find(m_effects.begin(), m_effects.end(), m_playing) == m_effects.end())
            m_stopped.push_back(m_playing);
        m_playing = nullptr;
    }

    const auto index = static_cast<std::size_t>(cue);
    // Only when one cue follows another with no return to the event loop in
    // between; otherwise renew() has long replaced the played effect.
    if (m_spent[index])
        renew();
    QSoundEffect *effect = m_effects[index];
    if (!effect || effect->status() == QSoundEffect::Error) {
        QApplication::beep();
        return;
    }
    effect->play();
    m_playing = effect;

    // With Qt 6.4 on PulseAudio an effect that has played, cut off or not,
    // may stay silent on its next play, so it gives way to a freshly loaded
    // one. Loading takes longer than starting a cue: it waits until the
    // screen has answered the pupil.
    m_spent[index] = true;
    if (!m_renewPending) {
        m_renewPending = true;
        QTimer::singleShot(0, this, &SoundEffectPlayer::renew);
    }
}

void SoundEffectPlayer::renew()
{
    m_renewPending = false;
    for (std::size_t index = 0; index < m_effects.size(); ++index) {
        if (!m_spent[index])
            continue;
        // The one still playing stays until the next cue cuts it off.
        if (m_effects[index] != m_playing)
            m_stopped.push_back(m_effects[index]);
        m_effects[index] = load(index);
        m_spent[index] = false;
    }
    for (QSoundEffect *effect : m_stopped)
        delete effect;
    m_stopped.clear();
}

DeferredCuePlayer::DeferredCuePlayer(QString folder)
    : m_folder(std::move(folder))
{}

DeferredCuePlayer::~DeferredCuePlayer() = default;

void DeferredCuePlayer::prepare()
{
    if (!m_player)
        m_player = std::make_unique<SoundEffectPlayer>(m_folder);
}

void DeferredCuePlayer::play(Cue cue)
{
    // A cue asked for before prepare() loads the player now; it plays as soon
    // as its file is loaded, like any cue asked for while loading.
    prepare();
    m_player->play(cue);
}
