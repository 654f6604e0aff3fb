#pragma once

#include "core/feedback/cue_player.h"
#include "core/feedback/wav_sound.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// Plays the cues from the folder "suoni" through the desktop's sound server
// (PulseAudio, or PipeWire in its place). The files are read when the player
// is made and handed to the server's sample cache; starting a cue is then one
// short request, which the server mixes in at once, and a newer cue stops the
// one still playing. A cue whose file is missing or unreadable, or which the
// server cannot play or be reached for, gives the alert sound instead.
//
// play() only takes note of the cue; it starts right after the screen has
// been repainted, in the same turn of the event loop.
class PulseCuePlayer final : public QObject, public CuePlayer
{
    Q_OBJECT

public:
    using Beep = std::function<void()>;

    // `beep` is the alert sound; by default the platform's.
    explicit PulseCuePlayer(const QString &folder, Beep beep = {});
    ~PulseCuePlayer() override;

    void play(Cue cue) override;

protected:
    bool event(QEvent *event) override;

private:
    enum class State { NoFile, Uploading, Cached, Failed };

    struct Sound
    {
        std::optional<WavSound> wav;
        State state = State::NoFile;
        pa_stream *upload = nullptr;
    };

    // Callers hold the loop's lock, or the loop is not running.
    void connectToServer(bool autospawn);
    void disconnectFromServer();
    void start(Cue cue);
    void playCached(Cue cue);
    void stopPlaying();
    void upload(std::size_t index);
    void beepLater();
    void beepNow();
    void playWaitingCue();

    static void onContextState(pa_context *context, void *self);
    static void onUploadState(pa_stream *stream, void *self);
    static void onPlaying(pa_context *context, std::uint32_t sinkInput, void *self);

    Beep m_beep;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    bool m_contextFailed = false;
    std::array<Sound, cueCount> m_sounds;
    // The cue asked for while its file was still on its way to the server.
    std::optional<Cue> m_waiting;
    // Requests to play whose answer (the server's index of the sound) has not
    // come yet, oldest first. Only one numbered m_lastRequest may go on
    // sounding; stopping a cue moves that number on.
    struct Request
    {
        std::uint64_t id;
        Cue cue;
    };
    std::deque<Request> m_requests;
    std::uint64_t m_lastRequest = 0;
    std::uint32_t m_playing;
    // The newest cue asked for and not yet started.
    std::optional<Cue> m_requested;
};
