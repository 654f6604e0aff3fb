#pragma once

#include "core/feedback/modulo_colori_suoni.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <array>
#include <optional>
#include <vector>

class QSoundEffect;

// Plays the cues from the folder "suoni" through Qt Multimedia. Every file is
// loaded when the player is made, so a cue starts at once; a cue whose file
// is missing or cannot be played gives the platform's alert sound instead.
// play() only takes note of the cue; it starts right after the screen has
// been repainted, in the same turn of the event loop.
class SoundEffectPlayer final : public QObject, public CuePlayer
{
    Q_OBJECT

public:
    explicit SoundEffectPlayer(const QString &folder, QObject *parent = nullptr);
    ~SoundEffectPlayer() override;

    void play(Cue cue) override;

protected:
    bool event(QEvent *event) override;

private:
    void start(Cue cue);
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
    // The newest cue asked for and not yet started.
    std::optional<Cue> m_requested;
};
