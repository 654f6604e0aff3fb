#pragma once

#include "core/feedback/modulo_colori_suoni.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <array>

class QSoundEffect;

// Plays the cues from the folder "suoni" through Qt Multimedia. Every file is
// loaded when the program starts, so a cue starts at once; a cue whose file is
// missing or cannot be played gives the platform's alert sound instead.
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

    std::array<QUrl, 5> m_files;
    std::array<QSoundEffect *, 5> m_effects{};
    // The effect played last, which the next cue replaces.
    std::size_t m_played = m_effects.size();
};
