#pragma once

#include "core/feedback/modulo_colori_suoni.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <array>
#include <memory>
#include <vector>

class QSoundEffect;

// Plays the cues from the folder "suoni" through Qt Multimedia. Every file is
// loaded when the player is made, so a cue starts at once; a cue whose file
// is missing or cannot be played gives the platform's alert sound instead.
class SoundEffectPlayer final : public QObject, public CuePlayer
{
    Q_OBJECT

public:
    explicit SoundEffectPlayer(const QString &folder, QObject *parent = nullptr);
    ~SoundEffectPlayer() override;

    void play(Cue cue) override;

    // The folder "suoni" beside the program.
    static QString defaultFolder();

private:
    QSoundEffect *load(std::size_t index);
    // Gives every played cue a fresh effect and frees the stopped ones.
    void renew();

    std::array<QUrl, 5> m_files;
    std::array<QSoundEffect *, 5> m_effects{};
    // Played since the last renew(), so not to be played again.
    std::array<bool, 5> m_spent{};
    // The effect played last, which the next cue cuts off.
    QSoundEffect *m_playing = nullptr;
    // Played and stopped, waiting to be deleted.
    std::vector<QSoundEffect *> m_stopped;
    bool m_renewPending = false;
};

// Makes the player only when a cue is first asked for or prepare() is called,
// so that starting the audio backend does not hold up the first screen.
class DeferredCuePlayer final : public CuePlayer
{
public:
    explicit DeferredCuePlayer(QString folder);
    ~DeferredCuePlayer() override;

    void prepare();
    void play(Cue cue) override;

private:
    QString m_folder;
    std::unique_ptr<SoundEffectPlayer> m_player;
};
