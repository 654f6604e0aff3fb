// The cues against a real PulseAudio server with a null sink, whose monitor
// parec records (bench.sh starts both): how late the first audible sample of
// a cue comes after it was asked for, how long the call that starts it takes,
// and whether threads, open files or audio streams pile up over many cues;
// then how long the call takes with no server to reach.
// Each is measured beside the bare reference: a QSoundEffect loaded in
// advance and played, with the one before it stopped.
//
//   bench_sound CUE_FOLDER OUTPUT
// writes "kind<TAB>value" lines to OUTPUT.

#include "clock.h"
#include "feedback/pulse_cue_player.h"
#include "support/monitor_recorder.h"
#include "support/sample_cache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSoundEffect>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int sampleRate = 44100;
constexpr int threshold = 64;

// The first sample from `from` on that is sound.
qsizetype firstSound(const MonitorRecorder &monitor, qsizetype from)
{
    const auto samples = monitor.since(from);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(int(samples[i])) >= threshold)
            return from + qsizetype(i);
    }
    return -1;
}

// Whether the last `ms` recorded were silence.
bool quietFor(const MonitorRecorder &monitor, int ms)
{
    const qsizetype n = qsizetype(ms) * sampleRate / 1000;
    if (monitor.size() < n)
        return false;
    for (const std::int16_t sample : monitor.since(monitor.size() - n)) {
        if (std::abs(int(sample)) >= threshold)
            return false;
    }
    return true;
}

void pump(int ms, MonitorRecorder *monitor = nullptr)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        if (monitor)
            monitor->drain();
        QTest::qSleep(1);
    }
}

int entries(const char *folder)
{
    return int(QDir(QString::fromLatin1(folder))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                   .size());
}

int audioStreams()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    pactl.waitForFinished(5000);
    return int(pactl.readAllStandardOutput().count('\n'));
}

// The bare reference: one effect per cue, loaded beforehand; a newer cue
// stops the older. Fresh effects each time, since a played one may stay
// silent: what is timed is play() alone.
class BarePlayer
{
public:
    explicit BarePlayer(const QString &folder)
        : m_folder(folder)
    {}
    QSoundEffect *ready(Cue cue)
    {
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(QDir(m_folder).filePath(cueFileName(cue))));
        const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
        while (effect->status() != QSoundEffect::Ready && Clock::now() < end)
            pump(2);
        m_next = std::move(effect);
        return m_next.get();
    }
    void play()
    {
        if (m_playing)
            m_playing->stop();
        m_next->play();
        m_old = std::move(m_playing);
        m_playing = std::move(m_next);
    }
    void stop()
    {
        if (m_playing)
            m_playing->stop();
    }

private:
    QString m_folder;
    std::unique_ptr<QSoundEffect> m_next, m_playing, m_old;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_sound CUE_FOLDER OUTPUT\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    const auto write = [&out](const char *kind, double value) {
        out.write(
            QStringLiteral("%1\t%2\n").arg(QLatin1String(kind)).arg(value, 0, 'f', 4).toUtf8());
    };

    MonitorRecorder monitor;
    if (!monitor.start("test_sink.monitor", 5)) {
        std::fprintf(stderr, "bench_sound: parec could not be started\n");
        return 1;
    }
    pump(300, &monitor);

    // The program's runs before this one left its cues in the server's cache:
    // once gone, their return tells that the player's own are there.
    for (const Cue cue : allCues)
        removeFromSampleCache(cue);
    PulseCuePlayer player(folder);
    BarePlayer bare(folder);
    pump(1000, &monitor);
    const Clock::time_point cachedBy = Clock::now() + std::chrono::seconds(10);
    while (!std::all_of(allCues.begin(), allCues.end(), inSampleCache) && Clock::now() < cachedBy)
        pump(10, &monitor);

    // Until silence, then one cue; the time from the call to its first
    // audible sample on the monitor.
    const auto audible = [&](const std::function<void()> &play) -> double {
        const Clock::time_point give = Clock::now() + std::chrono::seconds(5);
        while (!quietFor(monitor, 100) && Clock::now() < give)
            pump(5, &monitor);
        monitor.drain();
        const qsizetype from = monitor.size();
        play();
        const Clock::time_point end = Clock::now() + std::chrono::seconds(2);
        qsizetype first = -1;
        while (first < 0 && Clock::now() < end) {
            pump(2, &monitor);
            first = firstSound(monitor, from);
        }
        return first < 0 ? -1 : 1000.0 * double(first - from) / sampleRate;
    };
    // Ours plays to its end; audible() waits for the silence after it.
    const auto stopAll = [&] {
        bare.stop();
    };
    for (int i = 0; i < 50; ++i) {
        const Cue cue = allCues[std::size_t(i) % allCues.size()];
        write("cue audible, Numbrillo", audible([&] { player.play(cue); }));
        stopAll();
        bare.ready(cue);
        write("cue audible, bare QSoundEffect", audible([&] { bare.play(); }));
        stopAll();
    }

    // The call that starts a cue, as a handler makes it, and apart the start
    // itself that follows the repaint: the event loop runs between calls, as
    // it does between the pupil's actions.
    pump(500, &monitor);
    const int threadsBefore = entries("/proc/self/task");
    const int filesBefore = entries("/proc/self/fd");
    const int streamsBefore = audioStreams();
    for (int i = 0; i < 5000; ++i) {
        const Cue cue = allCues[std::size_t(i * 7 + i / 5) % allCues.size()];
        Clock::time_point from = Clock::now();
        player.play(cue);
        write("cue call, Numbrillo", msBetween(from, Clock::now()));
        from = Clock::now();
        QCoreApplication::sendPostedEvents(&player);
        write("cue start after the repaint, Numbrillo", msBetween(from, Clock::now()));
        pump(1, &monitor);
        if (i % 10 == 0) {
            bare.ready(cue);
            from = Clock::now();
            bare.play();
            write("cue call, bare QSoundEffect", msBetween(from, Clock::now()));
            pump(1, &monitor);
        }
    }
    stopAll();
    pump(1000, &monitor);
    write("threads before 5000 cues", threadsBefore);
    write("threads after 5000 cues", entries("/proc/self/task"));
    write("open files before 5000 cues", filesBefore);
    write("open files after 5000 cues", entries("/proc/self/fd"));
    write("audio streams before 5000 cues", streamsBefore);
    write("audio streams after 5000 cues", audioStreams());

    // With no server to reach, play() must return as soon: a player that
    // waited for its sound would take the cue's whole length.
    const QByteArray server = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/numbrillo-no-audio-server");
    PulseCuePlayer alone(folder, [] {});
    if (server.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", server);
    for (int i = 0; i < 500; ++i) {
        const Cue cue = allCues[std::size_t(i) % allCues.size()];
        const Clock::time_point from = Clock::now();
        alone.play(cue);
        write("cue call with no server, Numbrillo", msBetween(from, Clock::now()));
        pump(1);
    }
    monitor.stop();
    return 0;
}
