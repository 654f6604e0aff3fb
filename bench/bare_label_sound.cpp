// The bare reference for memory with sound: the bare label, plus what any
// program that plays a cue from the sound server's cache needs. It connects
// the same client library on a loop thread of its own, hands one cue file to
// the cache and plays it once, then idles. Nothing else: no other cues, no
// replacement of a playing cue, no alert sound.
//
//   bare_label_sound CUE_FILE

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>

#include <pulse/context.h>
#include <pulse/scache.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <cstdio>

namespace {

constexpr char sampleName[] = "bare-label-cue";

// The cue's samples and format from its "fmt " and "data" chunks; 16-bit
// PCM, as the cues are.
struct Cue
{
    pa_sample_spec format{PA_SAMPLE_S16LE, 44100, 1};
    QByteArray samples;
    pa_stream *upload = nullptr;
};

quint32 le(const QByteArray &bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

bool readCue(const QByteArray &file, Cue &cue)
{
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = le(file, at + 4, 4);
        if (id == "fmt " && at + 16 <= file.size()) {
            cue.format.channels = std::uint8_t(le(file, at + 10, 2));
            cue.format.rate = le(file, at + 12, 4);
        } else if (id == "data") {
            cue.samples = file.mid(at + 8, qsizetype(size));
            return pa_sample_spec_valid(&cue.format) && !cue.samples.isEmpty();
        }
        at += 8 + qsizetype(size) + (size & 1);
    }
    return false;
}

void onUpload(pa_stream *stream, void *data)
{
    auto *cue = static_cast<Cue *>(data);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        pa_stream_write(stream, cue->samples.constData(), std::size_t(cue->samples.size()), nullptr,
                        0, PA_SEEK_RELATIVE);
        pa_stream_finish_upload(stream);
        break;
    case PA_STREAM_TERMINATED:
        if (pa_operation *op = pa_context_play_sample(pa_stream_get_context(stream), sampleName,
                                                      nullptr, PA_VOLUME_NORM, nullptr, nullptr))
            pa_operation_unref(op);
        [[fallthrough]];
    case PA_STREAM_FAILED:
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_unref(stream);
        cue->upload = nullptr;
        break;
    default:
        break;
    }
}

void onContext(pa_context *context, void *data)
{
    auto *cue = static_cast<Cue *>(data);
    if (pa_context_get_state(context) != PA_CONTEXT_READY)
        return;
    cue->upload = pa_stream_new(context, sampleName, &cue->format, nullptr);
    pa_stream_set_state_callback(cue->upload, &onUpload, cue);
    pa_stream_connect_upload(cue->upload, std::size_t(cue->samples.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_label_sound CUE_FILE\n");
        return 2;
    }
    QLabel label(QStringLiteral("Numbrillo"));
    label.setAlignment(Qt::AlignCenter);
    label.setGeometry(label.screen()->geometry());
    label.showFullScreen();

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    Cue cue;
    if (!readCue(file.readAll(), cue))
        return 1;

    pa_threaded_mainloop *loop = pa_threaded_mainloop_new();
    pa_threaded_mainloop_start(loop);
    pa_threaded_mainloop_lock(loop);
    pa_context *context = pa_context_new(pa_threaded_mainloop_get_api(loop), "bare_label_sound");
    pa_context_set_state_callback(context, &onContext, &cue);
    pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
    pa_threaded_mainloop_unlock(loop);

    const int result = QApplication::exec();
    pa_threaded_mainloop_stop(loop);
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_threaded_mainloop_free(loop);
    return result;
}
