#pragma once

// A prototype for measurement only: the cues through libcanberra's PulseAudio
// driver, behind the same edge as PulseCuePlayer and with the same surface the
// real-audio tests drive (beep, settled(), started/beeped).

#include "core/feedback/modulo_colori_suoni.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

struct ca_context;

class CanberraCuePlayer final : public QObject, public CuePlayer
{
    Q_OBJECT

public:
    using Beep = std::function<void()>;
    explicit CanberraCuePlayer(const QString &folder, Beep beep = {}, QObject *parent = nullptr);
    ~CanberraCuePlayer() override;

    void play(Cue cue) override;
    bool settled() const { return true; }

signals:
    void started(Cue cue);
    void beeped(Cue cue);

protected:
    bool event(QEvent *event) override;

private:
    void start(Cue cue);
    void beepNow(Cue cue);
    static void onFinished(ca_context *context, std::uint32_t id, int error, void *self);

    QString m_folder;
    Beep m_beep;
    ca_context *m_context = nullptr;
    std::uint32_t m_id = 0;
    std::optional<Cue> m_requested;
    std::optional<Cue> m_current;
};
