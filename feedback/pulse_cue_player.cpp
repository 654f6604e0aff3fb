#include "feedback/pulse_cue_player.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <string>
#include <string_view>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/scache.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

namespace {

// The server's cache takes nothing larger; nor is a larger file a cue.
constexpr qint64 largestFile = 16 * 1024 * 1024;

const QEvent::Type startCue = static_cast<QEvent::Type>(QEvent::registerEventType());

// Fixed names: a new start replaces the cues in the server's cache rather
// than piling up beside the ones a killed run left there: "numbrillo-" and
// the file's name without ".wav".
const char *sampleName(Cue cue)
{
    static const std::array<std::string, cueCount> names = [] {
        std::array<std::string, cueCount> names;
        for (const Cue each : allCues) {
            const std::string_view file = cueFile(each);
            names[cueIndex(each)] = "numbrillo-" + std::string(file.substr(0, file.rfind('.')));
        }
        return names;
    }();
    return names[cueIndex(cue)].c_str();
}

pa_sample_format_t sampleFormat(WavSound::Format format)
{
    switch (format) {
    case WavSound::Format::Unsigned8:
        return PA_SAMPLE_U8;
    case WavSound::Format::Signed16:
        return PA_SAMPLE_S16LE;
    case WavSound::Format::Signed24:
        return PA_SAMPLE_S24LE;
    case WavSound::Format::Signed32:
        return PA_SAMPLE_S32LE;
    case WavSound::Format::Float32:
        break;
    }
    return PA_SAMPLE_FLOAT32LE;
}

std::optional<WavSound> readCue(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestFile)
        return std::nullopt;
    // read(largestFile) reserves all 16 MB first: only a pipe needs that.
    return readWav(file.read(file.isSequential() ? largestFile : file.size()));
}

class Locker
{
public:
    explicit Locker(pa_threaded_mainloop *loop)
        : m_loop(loop)
    {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~Locker() { pa_threaded_mainloop_unlock(m_loop); }
    Locker(const Locker &) = delete;
    Locker &operator=(const Locker &) = delete;

private:
    pa_threaded_mainloop *m_loop;
};

// Lets go of a stream without hearing from it again.
void releaseStream(pa_stream *&stream)
{
    if (!stream)
        return;
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_unref(stream);
    stream = nullptr;
}

void forget(pa_operation *operation)
{
    if (operation)
        pa_operation_unref(operation);
}

} // namespace

PulseCuePlayer::PulseCuePlayer(const QString &folder, Beep beep)
    : m_beep(std::move(beep))
    , m_playing(PA_INVALID_INDEX)
{
    const QDir dir(folder);
    for (const Cue cue : allCues)
        m_sounds[cueIndex(cue)].wav = readCue(dir.filePath(cueFileName(cue)));

    m_loop = pa_threaded_mainloop_new();
    if (!m_loop || pa_threaded_mainloop_start(m_loop) < 0) {
        if (m_loop)
            pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
        return;
    }
    pa_threaded_mainloop_set_name(m_loop, "numbrillo-suoni");
    const Locker lock(m_loop);
    connectToServer(true);
}

PulseCuePlayer::~PulseCuePlayer()
{
    if (!m_loop)
        return;
    // With the loop's thread ended first, no callback can run on what is
    // freed below. A cue still sounding plays to its end in the server.
    pa_threaded_mainloop_stop(m_loop);
    disconnectFromServer();
    pa_threaded_mainloop_free(m_loop);
}

void PulseCuePlayer::disconnectFromServer()
{
    for (Sound &sound : m_sounds)
        releaseStream(sound.upload);
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
}

void PulseCuePlayer::connectToServer(bool autospawn)
{
    disconnectFromServer();
    for (Sound &sound : m_sounds)
        sound.state = sound.wav ? State::Uploading : State::NoFile;
    m_requests.clear();
    m_playing = PA_INVALID_INDEX;
    m_contextFailed = false;

    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Numbrillo");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "numbrillo");
    m_context =
        pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), "Numbrillo", properties);
    pa_proplist_free(properties);
    if (!m_context) {
        m_contextFailed = true;
        return;
    }
    pa_context_set_state_callback(m_context, &PulseCuePlayer::onContextState, this);
    if (pa_context_connect(m_context, nullptr,
                           autospawn ? PA_CONTEXT_NOFLAGS : PA_CONTEXT_NOAUTOSPAWN, nullptr)
        < 0)
        m_contextFailed = true;
}

void PulseCuePlayer::onContextState(pa_context *context, void *self)
{
    auto *player = static_cast<PulseCuePlayer *>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        for (std::size_t index = 0; index < player->m_sounds.size(); ++index) {
            if (player->m_sounds[index].wav)
                player->upload(index);
        }
        // An upload refused at once has no stream to report it.
        player->playWaitingCue();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        player->m_contextFailed = true;
        if (std::exchange(player->m_waiting, std::nullopt))
            player->beepLater();
        break;
    default:
        break;
    }
}

void PulseCuePlayer::upload(std::size_t index)
{
    Sound &sound = m_sounds[index];
    const WavSound &wav = *sound.wav;
    const pa_sample_spec samples{sampleFormat(wav.format), std::uint32_t(wav.rate),
                                 std::uint8_t(wav.channels)};
    sound.state = State::Failed;
    if (!pa_sample_spec_valid(&samples))
        return;
    sound.upload = pa_stream_new(m_context, sampleName(allCues[index]), &samples, nullptr);
    if (!sound.upload)
        return;
    pa_stream_set_state_callback(sound.upload, &PulseCuePlayer::onUploadState, this);
    if (pa_stream_connect_upload(sound.upload, std::size_t(wav.samples.size())) < 0) {
        releaseStream(sound.upload);
        return;
    }
    sound.state = State::Uploading;
}

void PulseCuePlayer::onUploadState(pa_stream *stream, void *self)
{
    auto *player = static_cast<PulseCuePlayer *>(self);
    const auto found =
        std::find_if(player->m_sounds.begin(), player->m_sounds.end(),
                     [stream](const Sound &sound) { return sound.upload == stream; });
    if (found == player->m_sounds.end())
        return;
    Sound &sound = *found;
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY: {
        const QByteArray &samples = sound.wav->samples;
        // Without a function to free them, the samples are copied.
        if (pa_stream_write(stream, samples.constData(), std::size_t(samples.size()), nullptr, 0,
                            PA_SEEK_RELATIVE)
                < 0
            || pa_stream_finish_upload(stream) < 0) {
            sound.state = State::Failed;
            pa_stream_disconnect(stream);
        }
        return;
    }
    case PA_STREAM_TERMINATED:
        // Ended by finishing the upload, the sound is in the cache.
        if (sound.state == State::Uploading)
            sound.state = State::Cached;
        break;
    case PA_STREAM_FAILED:
        sound.state = State::Failed;
        break;
    default:
        return;
    }
    releaseStream(sound.upload);
    player->playWaitingCue();
}

void PulseCuePlayer::playWaitingCue()
{
    if (!m_waiting || m_sounds[cueIndex(*m_waiting)].state == State::Uploading)
        return;
    const Cue cue = *std::exchange(m_waiting, std::nullopt);
    if (m_sounds[cueIndex(cue)].state == State::Cached)
        playCached(cue);
    else
        beepLater();
}

void PulseCuePlayer::play(Cue cue)
{
    // Qt repaints on an event of low priority; one of lower priority still
    // comes after it, at once: the screen answers the pupil first. Only the
    // newest cue of the turn starts.
    const bool posted = m_requested.has_value();
    m_requested = cue;
    if (!posted)
        QCoreApplication::postEvent(this, new QEvent(startCue), Qt::LowEventPriority - 1);
}

bool PulseCuePlayer::event(QEvent *event)
{
    if (event->type() != startCue)
        return QObject::event(event);
    if (const std::optional<Cue> cue = std::exchange(m_requested, std::nullopt))
        start(*cue);
    return true;
}

void PulseCuePlayer::start(Cue cue)
{
    enum class Then { Started, Waiting, Beep } then = Then::Beep;
    if (m_loop) {
        const Locker lock(m_loop);
        stopPlaying();
        m_waiting.reset();
        // The server may have gone and come back (a restart, a new session):
        // try it again, and play this cue once its sound is there anew.
        if (m_contextFailed)
            connectToServer(false);
        const State state = m_sounds[cueIndex(cue)].state;
        if (!m_contextFailed && state == State::Uploading)
            then = Then::Waiting;
        else if (!m_contextFailed && state == State::Cached)
            then = Then::Started;
        if (then == Then::Waiting)
            m_waiting = cue;
        else if (then == Then::Started)
            playCached(cue);
    }
    if (then == Then::Beep)
        beepNow();
}

void PulseCuePlayer::stopPlaying()
{
    // A request still unanswered is stopped as soon as its answer comes.
    ++m_lastRequest;
    if (m_playing != PA_INVALID_INDEX)
        forget(pa_context_kill_sink_input(m_context, m_playing, nullptr, nullptr));
    m_playing = PA_INVALID_INDEX;
}

void PulseCuePlayer::playCached(Cue cue)
{
    pa_operation *operation =
        pa_context_play_sample_with_proplist(m_context, sampleName(cue), nullptr, PA_VOLUME_NORM,
                                             nullptr, &PulseCuePlayer::onPlaying, this);
    if (!operation) {
        beepLater();
        return;
    }
    pa_operation_unref(operation);
    m_requests.push_back({++m_lastRequest, cue});
}

void PulseCuePlayer::onPlaying(pa_context *context, std::uint32_t sinkInput, void *self)
{
    auto *player = static_cast<PulseCuePlayer *>(self);
    if (context != player->m_context || player->m_requests.empty())
        return;
    const Request request = player->m_requests.front();
    player->m_requests.pop_front();
    const bool newest = request.id == player->m_lastRequest;
    if (sinkInput == PA_INVALID_INDEX) {
        // Gone from the cache (another program may empty it): load it again
        // for the next time.
        Sound &sound = player->m_sounds[cueIndex(request.cue)];
        if (sound.state == State::Cached)
            player->upload(cueIndex(request.cue));
        if (newest)
            player->beepLater();
        return;
    }
    if (newest)
        player->m_playing = sinkInput;
    else
        forget(pa_context_kill_sink_input(context, sinkInput, nullptr, nullptr));
}

void PulseCuePlayer::beepLater()
{
    QMetaObject::invokeMethod(this, &PulseCuePlayer::beepNow, Qt::QueuedConnection);
}

void PulseCuePlayer::beepNow()
{
    if (m_beep)
        m_beep();
    else
        QApplication::beep();
}
