// PulseCuePlayer against a real PulseAudio server: real_audio.sh starts one
// with a null sink, test_sink, and runs this program; we record the sink's
// monitor with parec while playing cues, and check what arrived there.

#include "feedback/pulse_cue_player.h"
#include "support/audio_analysis.h"
#include "support/monitor_recorder.h"
#include "support/sample_cache.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <pulse/context.h>
#include <pulse/stream.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
std::atomic<bool> refuseUploads{false};
std::atomic<int> connectionsLost{0};

template <typename Function> Function realFunction(const char *name)
{
    Function function = nullptr;
    void *symbol = dlsym(RTLD_NEXT, name);
    std::memcpy(&function, &symbol, sizeof function);
    return function;
}
} // namespace

// The client library's context state, as the player reads it in its state
// callback: counts the lost connections the player has seen.
extern "C" pa_context_state_t pa_context_get_state(const pa_context *context)
{
    using GetState = pa_context_state_t (*)(const pa_context *);
    static const GetState real = realFunction<GetState>("pa_context_get_state");
    const pa_context_state_t state = real(context);
    if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
        ++connectionsLost;
    return state;
}

// The client library's upload, refused at once while refuseUploads holds:
// the one failure of an upload that no stream callback reports.
extern "C" int pa_stream_connect_upload(pa_stream *stream, size_t length)
{
    if (refuseUploads)
        return -1;
    using Upload = int (*)(pa_stream *, size_t);
    static const Upload real = realFunction<Upload>("pa_stream_connect_upload");
    return real(stream, length);
}

namespace {

using Clock = std::chrono::steady_clock;

// The idle null sink gives exact zeros; every cue is far louder than this.
constexpr int soundThreshold = 64;

// How much of a cue's start the monitor may not see; see heardInFull().
constexpr qsizetype monitorMayMiss = samplesIn(20);

// Where a chime's notes are (all above) and the wrong-answer tone's (all below).
constexpr double chimeBandHz = 800;
constexpr double lowToneBandHz = 400;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The result of one measurement. A disturbed one (a slow machine at the wrong
// moment) is tried again once; a clear failure is not.
struct Outcome
{
    enum Kind { Pass, Inconclusive, Fail } kind = Pass;
    QString why;
};

Outcome inconclusive(const QString &why)
{
    return {Outcome::Inconclusive, why};
}

Outcome failure(const QString &why)
{
    return {Outcome::Fail, why};
}

} // namespace

class TestSoundRealAudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void cueIsHeardInFull_data();
    void cueIsHeardInFull();
    void playReturnsBeforeSoundArrives_data();
    void playReturnsBeforeSoundArrives();
    void newerCueCutsOffOlder();
    void newestCueOfATurnIsHeard();
    void cuesStillSoundAfterCutOffs();
    void unplayableFilesBeep_data();
    void unplayableFilesBeep();
    void cueRemovedFromServerComesBack();
    void connectionLostComesBack();
    void uploadRefusedAtOnceBeeps();

private:
    void dropConnection();
    // Drops the player's connection, then plays the cue and listens for it.
    void heardAfterConnectionLost(Cue cue);
    struct Played
    {
        qsizetype from = 0;             // the first sample recorded after play() was called
        qsizetype receivedAtReturn = 0; // the samples in hand once play() had returned
        double drainedAfterMs = 0;      // how long after the return we looked
    };

    // Until the recording holds `milliseconds` from sample `from` on.
    bool recordFor(qsizetype from, int milliseconds);
    bool listenUntil(const std::function<bool()> &done, int timeoutMilliseconds);
    bool waitForQuiet();
    // Nothing reached the sink from sample `from` on, nor does for as long as
    // `cue` lasts from now.
    bool silentFor(qsizetype from, Cue cue);
    Played playAndListen(Cue cue, int extraMilliseconds);
    const std::vector<std::int16_t> &file(Cue cue) { return m_files[cue]; }
    int lengthMs(Cue cue) { return int(millisecondsOf(qsizetype(file(cue).size()))); }
    static void check(const std::function<Outcome()> &measure);

    Outcome heardInFull(Cue cue);
    Outcome returnsBeforeSound(Cue cue);
    Outcome cutOff();

    MonitorRecorder m_recorder;
    std::unique_ptr<PulseCuePlayer> m_player;
    std::map<Cue, std::vector<std::int16_t>> m_files;
    int m_beeps = 0;
};

bool TestSoundRealAudio::recordFor(qsizetype from, int milliseconds)
{
    return listenUntil([&] { return m_recorder.size() >= from + samplesIn(milliseconds); },
                       milliseconds + 10000);
}

bool TestSoundRealAudio::listenUntil(const std::function<bool()> &done, int timeoutMilliseconds)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!done()) {
        if (Clock::now() > end)
            return false;
        QTest::qWait(2);
        m_recorder.drain();
    }
    return true;
}

// Until the last quarter second heard was silence.
bool TestSoundRealAudio::waitForQuiet()
{
    return listenUntil(
        [this] {
            const qsizetype size = m_recorder.size();
            return size >= samplesIn(250)
                   && peakOf(m_recorder.since(size - samplesIn(250))) < soundThreshold;
        },
        10000);
}

bool TestSoundRealAudio::silentFor(qsizetype from, Cue cue)
{
    m_recorder.drain();
    return recordFor(m_recorder.size(), lengthMs(cue) + 200)
           && peakOf(m_recorder.since(from)) < soundThreshold;
}

TestSoundRealAudio::Played TestSoundRealAudio::playAndListen(Cue cue, int extraMilliseconds)
{
    Played played;
    m_recorder.drain();
    played.from = m_recorder.size();
    m_player->play(cue);
    const Clock::time_point returned = Clock::now();
    m_recorder.drain();
    played.drainedAfterMs = millisecondsBetween(returned, Clock::now());
    played.receivedAtReturn = m_recorder.size();
    recordFor(played.from, lengthMs(cue) + extraMilliseconds);
    return played;
}

void TestSoundRealAudio::check(const std::function<Outcome()> &measure)
{
    Outcome outcome = measure();
    if (outcome.kind == Outcome::Inconclusive) {
        qInfo("first measurement inconclusive (%s); measuring again", qPrintable(outcome.why));
        outcome = measure();
    }
    QVERIFY2(outcome.kind == Outcome::Pass, qPrintable(outcome.why));
}

void TestSoundRealAudio::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("PULSE_SERVER"),
             "run this through real_audio.sh, which starts the audio server");
    for (const Cue cue : allCues) {
        m_files[cue] =
            readCueWav(QDir(QStringLiteral(NUMBRILLO_CUE_DIR)).filePath(cueFileName(cue)));
        QVERIFY2(!file(cue).empty(), qPrintable(cueFileName(cue)));
    }

    QVERIFY2(m_recorder.start("test_sink.monitor"), "parec could not be started");
    QVERIFY2(listenUntil([this] { return m_recorder.size() >= samplesIn(300); }, 10000),
             "parec records nothing from test_sink.monitor");

    // The server is new: every cue in its cache is the player's.
    m_player =
        std::make_unique<PulseCuePlayer>(QStringLiteral(NUMBRILLO_CUE_DIR), [this] { ++m_beeps; });
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(allCues.begin(), allCues.end(), inSampleCache), 10000);
}

void TestSoundRealAudio::cleanupTestCase()
{
    m_player.reset();
    m_recorder.stop();
}

// With its files and the server in place, the shared player never beeps.
void TestSoundRealAudio::cleanup()
{
    QCOMPARE(m_beeps, 0);
}

void TestSoundRealAudio::cueIsHeardInFull_data()
{
    QTest::addColumn<Cue>("cue");
    for (const Cue cue : allCues)
        QTest::newRow(qPrintable(cueFileName(cue))) << cue;
}

void TestSoundRealAudio::cueIsHeardInFull()
{
    QFETCH(Cue, cue);
    check([&] { return heardInFull(cue); });
}

// The whole cue reaches the sink, as it is in its file, at its own loudness.
Outcome TestSoundRealAudio::heardInFull(Cue cue)
{
    if (!waitForQuiet())
        return failure(QStringLiteral("the sink never fell silent"));
    const Played played = playAndListen(cue, 1000);
    const std::span<const std::int16_t> heard = m_recorder.since(played.from);
    const std::vector<std::int16_t> &expected = file(cue);

    const int heardPeak = peakOf(heard);
    if (heardPeak < soundThreshold)
        return failure(QStringLiteral("nothing was heard"));
    const int expectedPeak = peakOf(expected);
    // The sound's extent, down to 30 dB below its peak.
    const Span heardSpan = *soundingSpan(heard, heardPeak / 32);
    const Span expectedSpan = *soundingSpan(expected, expectedPeak / 32);

    const double peakRatio = double(heardPeak) / expectedPeak;
    // Compared from a little after the start: the monitor can miss up to one
    // block of it (the sink rewinds to mix a new stream in sooner, and a
    // monitor cannot take back what it already gave out).
    const qsizetype head = expectedSpan.begin + monitorMayMiss;
    const Fit fit = bestFit(std::span(expected).subspan(std::size_t(head)), heard,
                            heardSpan.begin + monitorMayMiss, monitorMayMiss);
    // Where the file's own sound would end in the recording.
    const qsizetype expectedEnd = fit.offset - head + expectedSpan.end;
    const double endDifference = millisecondsOf(heardSpan.end - expectedEnd);
    const QString measured =
        QStringLiteral("heard at %1 of the file's level, likeness %2, ending %3 ms from where "
                       "the file's sound ends")
            .arg(peakRatio)
            .arg(fit.likeness)
            .arg(endDifference);
    qInfo("%s: %s", qPrintable(cueFileName(cue)), qPrintable(measured));

    if (peakRatio < 0.7 || peakRatio > 1.4)
        return failure(QStringLiteral("not at its own loudness: ") + measured);
    // A starved stream on a busy machine leaves a gap, which spoils the
    // likeness and pushes the end later; an early end is a lost end.
    if (fit.likeness < 0.95 || endDifference < -5 || endDifference > 100)
        return inconclusive(QStringLiteral("not the whole cue as it is in its file: ") + measured);
    return {};
}

void TestSoundRealAudio::playReturnsBeforeSoundArrives_data()
{
    cueIsHeardInFull_data();
}

void TestSoundRealAudio::playReturnsBeforeSoundArrives()
{
    QFETCH(Cue, cue);
    check([&] { return returnsBeforeSound(cue); });
}

// When play() returns, what the sink has given out so far is still silence;
// the cue comes after.
Outcome TestSoundRealAudio::returnsBeforeSound(Cue cue)
{
    if (!waitForQuiet())
        return failure(QStringLiteral("the sink never fell silent"));
    const Played played = playAndListen(cue, 500);
    const std::span<const std::int16_t> heard = m_recorder.since(played.from);
    const qsizetype atReturn = played.receivedAtReturn - played.from;

    const std::optional<Span> sound = soundingSpan(heard, soundThreshold);
    if (!sound)
        return failure(QStringLiteral("nothing was heard"));
    const QString measured = QStringLiteral("%1 ms recorded by the time play() returned, "
                                            "the cue heard from %2 ms")
                                 .arg(millisecondsOf(atReturn))
                                 .arg(millisecondsOf(sound->begin));
    qInfo("%s: %s", qPrintable(cueFileName(cue)), qPrintable(measured));
    // Our look at the recording must be the state at the return, not later.
    if (played.drainedAfterMs > 10)
        return inconclusive(
            QStringLiteral("looked %1 ms after the return").arg(played.drainedAfterMs));
    if (sound->begin < atReturn)
        return failure(QStringLiteral("the cue was already heard when play() returned: ")
                       + measured);
    return {};
}

void TestSoundRealAudio::newerCueCutsOffOlder()
{
    check([&] { return cutOff(); });
}

// si1 is a chime (all above chimeBandHz), no.wav a low tone (all below
// lowToneBandHz); so in the recording, chime sound after no.wav has begun is
// si1 still playing.
Outcome TestSoundRealAudio::cutOff()
{
    // si1 alone, to know how much of it there is to cut.
    if (!waitForQuiet())
        return failure(QStringLiteral("the sink never fell silent"));
    const Played alone = playAndListen(Cue::Si1, 500);
    const std::span<const std::int16_t> aloneHeard = m_recorder.since(alone.from);
    const std::optional<Span> aloneSpan = soundingSpan(aloneHeard, soundThreshold);
    if (!aloneSpan)
        return failure(QStringLiteral("si1 alone was not heard"));
    const std::vector<double> aloneChime = highPassed(aloneHeard, chimeBandHz);

    // si1, cut into by no.wav once si1 is well under way.
    if (!waitForQuiet())
        return failure(QStringLiteral("the sink never fell silent"));
    m_recorder.drain();
    const qsizetype from = m_recorder.size();
    m_player->play(Cue::Si1);
    if (!listenUntil([&] { return peakOf(m_recorder.since(from)) >= soundThreshold; }, 3000))
        return failure(QStringLiteral("si1 was not heard"));
    recordFor(m_recorder.size(), 60);
    const qsizetype cutFrom = m_recorder.size() - from;
    m_player->play(Cue::No);
    recordFor(from + cutFrom, lengthMs(Cue::No) + 500);

    const std::span<const std::int16_t> heard = m_recorder.since(from);
    const qsizetype si1Begin = soundingSpan(heard, soundThreshold)->begin;
    const std::vector<double> lowTone = lowPassed(heard, lowToneBandHz);
    const std::vector<double> noLowTone = lowPassed(file(Cue::No), lowToneBandHz);
    double noLowPeak = 0;
    for (const double s : noLowTone)
        noLowPeak = std::max(noLowPeak, std::abs(s));
    const std::optional<qsizetype> noAfterCut =
        firstReaching(std::span(lowTone).subspan(std::size_t(cutFrom)), 0.3 * noLowPeak);
    if (!noAfterCut)
        return failure(QStringLiteral("no.wav was not heard"));
    const qsizetype noBegin = cutFrom + *noAfterCut;

    // From a little after no.wav began to where si1 alone ended, measured
    // from si1's start.
    const qsizetype windowBegin = noBegin + samplesIn(50) - si1Begin;
    const qsizetype windowEnd = aloneSpan->end - aloneSpan->begin;
    if (windowEnd - windowBegin < samplesIn(100))
        return inconclusive(QStringLiteral("no.wav came too late, %1 ms into si1")
                                .arg(millisecondsOf(noBegin - si1Begin)));
    const double leftAlone =
        energy(aloneChime, aloneSpan->begin + windowBegin, aloneSpan->begin + windowEnd);
    const double leftHeard =
        energy(highPassed(heard, chimeBandHz), si1Begin + windowBegin, si1Begin + windowEnd);
    const double share = leftHeard / leftAlone;

    // no.wav itself comes in full. Where exactly it starts is only roughly
    // known from the low band, so look for the best fit over a wider range.
    const std::optional<qsizetype> noFileBegin = firstReaching(noLowTone, 0.3 * noLowPeak);
    const qsizetype noOffset = noBegin - noFileBegin.value_or(0);
    const double noLikeness = bestFit(std::span(file(Cue::No)).subspan(std::size_t(monitorMayMiss)),
                                      heard, noOffset + monitorMayMiss, samplesIn(60))
                                  .likeness;

    const QString measured =
        QStringLiteral("no.wav began %1 ms into si1; of si1's remaining chime, %2 was heard; "
                       "no.wav likeness %3")
            .arg(millisecondsOf(noBegin - si1Begin))
            .arg(share)
            .arg(noLikeness);
    qInfo("%s", qPrintable(measured));
    if (share > 0.05)
        return failure(QStringLiteral("si1 went on under no.wav: ") + measured);
    if (noLikeness < 0.95)
        return inconclusive(QStringLiteral("no.wav was not heard as it is in its file: ")
                            + measured);
    return {};
}

// Cues asked for in one handler: the newest alone is heard. si1 and si2 are
// chimes, no.wav a low tone: chime sound in the recording is a cue that should
// not have started.
void TestSoundRealAudio::newestCueOfATurnIsHeard()
{
    QVERIFY(waitForQuiet());
    m_recorder.drain();
    const qsizetype from = m_recorder.size();
    m_player->play(Cue::Si1);
    m_player->play(Cue::Si2);
    m_player->play(Cue::No);
    QVERIFY(recordFor(from, lengthMs(Cue::No) + 500));
    const std::span<const std::int16_t> heard = m_recorder.since(from);
    QVERIFY2(peakOf(heard) >= soundThreshold, "nothing was heard");
    const std::vector<double> high = highPassed(heard, chimeBandHz);
    const std::vector<double> low = lowPassed(heard, lowToneBandHz);
    const double highShare =
        energy(high, 0, qsizetype(high.size()))
        / (energy(high, 0, qsizetype(high.size())) + energy(low, 0, qsizetype(low.size())));
    // no.wav alone leaves about 0.001 of its energy above the band; a chime
    // started and cut off at once ten times that.
    QVERIFY2(highShare < 0.003, qPrintable(QStringLiteral("chime share %1").arg(highShare)));
}

// Cutting a cue off must not spoil it, or any other, for later: each cue in
// turn cuts off the one before, round after round, and every one is heard.
void TestSoundRealAudio::cuesStillSoundAfterCutOffs()
{
    QVERIFY(waitForQuiet());
    for (int round = 1; round <= 3; ++round) {
        for (const Cue cue : allCues) {
            m_recorder.drain();
            const qsizetype from = m_recorder.size();
            m_player->play(cue);
            // Every cue lasts past 500 ms, and the one it cut off is silent
            // long before 150 ms: sound in between is this cue.
            const bool heard = listenUntil(
                [&] {
                    return m_recorder.size() > from + samplesIn(150)
                           && peakOf(m_recorder.since(from + samplesIn(150))) >= soundThreshold;
                },
                3000);
            QVERIFY2(
                heard,
                qPrintable(
                    QStringLiteral("round %1: %2 was not heard").arg(round).arg(cueFileName(cue))));
        }
    }
    for (const Cue cue : allCues) {
        check([&] { return heardInFull(cue); });
        if (QTest::currentTestFailed())
            return;
    }
}

enum class File { Real, Missing, Garbage, Empty };
using Folder = std::array<File, allCues.size()>; // indexed by Cue

void TestSoundRealAudio::unplayableFilesBeep_data()
{
    constexpr File R = File::Real, M = File::Missing, G = File::Garbage, E = File::Empty;
    QTest::addColumn<Folder>("files");
    QTest::newRow("no.wav missing") << Folder{R, R, R, R, M};
    QTest::newRow("si1.wav not a sound") << Folder{G, R, R, R, R};
    QTest::newRow("si3.wav and no.wav empty") << Folder{R, R, E, R, E};
    QTest::newRow("an empty folder") << Folder{M, M, M, M, M};
}

// With the server there, a cue whose file cannot be played is the alert
// sound and the others are heard; each cue is one or the other. The cache
// still holds the shared player's cues under the same names: a cue without
// its file must not play them.
void TestSoundRealAudio::unplayableFilesBeep()
{
    QFETCH(Folder, files);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const Cue cue : allCues) {
        const QString path = folder.filePath(cueFileName(cue));
        switch (files[std::size_t(cue)]) {
        case File::Real:
            QVERIFY(QFile::copy(QDir(QStringLiteral(NUMBRILLO_CUE_DIR)).filePath(cueFileName(cue)),
                                path));
            break;
        case File::Garbage: {
            QFile garbage(path);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write(QByteArray("RIFF....WAVE this is not a sound at all").repeated(50));
            break;
        }
        case File::Empty:
            QVERIFY(QFile(path).open(QIODevice::WriteOnly));
            break;
        case File::Missing:
            break;
        }
    }

    int beeps = 0;
    PulseCuePlayer player(folder.path(), [&beeps] { ++beeps; });
    for (const Cue cue : allCues) {
        QVERIFY(waitForQuiet());
        m_recorder.drain();
        const qsizetype from = m_recorder.size();
        const int before = beeps;
        player.play(cue);
        if (files[std::size_t(cue)] == File::Real) {
            // A cue asked for while its file is still on its way waits for it.
            QVERIFY2(listenUntil([&] { return peakOf(m_recorder.since(from)) >= soundThreshold; },
                                 lengthMs(cue) + 3000),
                     qPrintable(cueFileName(cue) + QLatin1String(" was not heard")));
            QCOMPARE(beeps, before);
        } else {
            QTRY_COMPARE(beeps, before + 1);
            QVERIFY2(silentFor(from, cue),
                     qPrintable(cueFileName(cue) + QLatin1String(" played in place of its beep")));
        }
    }
    QCOMPARE(beeps, int(std::count_if(files.begin(), files.end(),
                                      [](File file) { return file != File::Real; })));
}

// Another program may empty the server's cache: the cue asked for then is the
// alert sound, and it is in the cache again for the next time.
void TestSoundRealAudio::cueRemovedFromServerComesBack()
{
    // With the cache emptied first, the cues back in it are this player's.
    for (const Cue cue : allCues)
        removeFromSampleCache(cue);
    int beeps = 0;
    PulseCuePlayer player(QStringLiteral(NUMBRILLO_CUE_DIR), [&beeps] { ++beeps; });
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(allCues.begin(), allCues.end(), inSampleCache), 10000);
    QVERIFY(removeFromSampleCache(Cue::Si2));
    player.play(Cue::Si2);
    QTRY_COMPARE(beeps, 1);
    QTRY_VERIFY(inSampleCache(Cue::Si2));

    QVERIFY(waitForQuiet());
    m_recorder.drain();
    const qsizetype from = m_recorder.size();
    player.play(Cue::Si2);
    QVERIFY2(listenUntil([&] { return peakOf(m_recorder.since(from)) >= soundThreshold; }, 3000),
             "si2.wav was not heard again");
    QCOMPARE(beeps, 1);
}

// A line to the server's command socket, which real_audio.sh names.
bool serverCommand(const QByteArray &command)
{
    const QByteArray path = qgetenv("NUMBRILLO_PULSE_CLI");
    sockaddr_un address{};
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const QByteArray line = command + '\n';
    const bool sent =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
        && ::write(fd, line.constData(), std::size_t(line.size())) == line.size();
    // The server closes its end once it has run the line.
    ::shutdown(fd, SHUT_WR);
    pollfd wait{fd, POLLIN, 0};
    char answer[256];
    bool closed = false;
    while (sent && !closed && ::poll(&wait, 1, 5000) > 0)
        closed = ::read(fd, answer, sizeof answer) <= 0;
    ::close(fd);
    return closed;
}

// This process's connection to the server, as the server numbers it.
std::optional<int> ourClient()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("clients")});
    if (!pactl.waitForFinished(5000))
        return std::nullopt;
    std::optional<int> client;
    const QByteArray ours = "application.process.id = \"" + QByteArray::number(getpid()) + '"';
    for (const QByteArray &line : pactl.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Client #"))
            client = line.mid(8).toInt();
        else if (line.trimmed() == ours)
            return client;
    }
    return std::nullopt;
}

// The server drops the player's connection (as when it restarts): the next cue
// waits for a new one and for its sound to be there again, and is heard.
void TestSoundRealAudio::dropConnection()
{
    const std::optional<int> client = ourClient();
    QVERIFY(client);
    const int lostBefore = connectionsLost;
    QVERIFY2(serverCommand("kill-client " + QByteArray::number(*client)),
             "no command socket: run this through real_audio.sh");
    QTRY_VERIFY(!ourClient());
    QTRY_VERIFY(connectionsLost > lostBefore);
}

void TestSoundRealAudio::heardAfterConnectionLost(Cue cue)
{
    dropConnection();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(waitForQuiet());
    m_recorder.drain();
    const qsizetype from = m_recorder.size();
    m_player->play(cue);
    QVERIFY2(listenUntil([&] { return peakOf(m_recorder.since(from)) >= soundThreshold; },
                         lengthMs(cue) + 3000),
             qPrintable(cueFileName(cue) + QLatin1String(" was not heard")));
    // Played out, its request answered: nothing of it reaches what follows.
    QVERIFY(waitForQuiet());
}

void TestSoundRealAudio::connectionLostComesBack()
{
    heardAfterConnectionLost(Cue::Si3);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(ourClient());
}

// A cue waits for its sound after the connection came back; the upload is
// refused at once, right as the connection is ready: the alert sound, not
// silence. Then the next connection uploads again and the cues play.
void TestSoundRealAudio::uploadRefusedAtOnceBeeps()
{
    dropConnection();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(waitForQuiet());
    m_recorder.drain();
    const qsizetype from = m_recorder.size();
    refuseUploads = true;
    m_player->play(Cue::Si2);
    const bool beepedOnce = QTest::qWaitFor([&] { return m_beeps > 0; }, 5000);
    refuseUploads = false;
    QVERIFY2(beepedOnce, "the waiting cue neither played nor beeped");
    // The server's cache still holds si2 from before: the beep, not that.
    QVERIFY2(silentFor(from, Cue::Si2), "si2.wav played in place of its beep");
    QCOMPARE(std::exchange(m_beeps, 0), 1);

    heardAfterConnectionLost(Cue::Si3);
}

QTEST_MAIN(TestSoundRealAudio)
#include "test_sound_real_audio.moc"
