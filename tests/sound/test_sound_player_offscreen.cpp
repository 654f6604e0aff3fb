// The generated cues, and SoundEffectPlayer with no audio server at all (the
// test's PULSE_SERVER points nowhere): play() returns at once, the cue starts
// once the event loop has handled what was waiting, a newer cue stops an older
// one, and missing or broken files only cost their own cue.

#include "audio_analysis.h"
#include "feedback/sound_effect_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>

namespace {

constexpr std::array allCues = {Cue::Si1, Cue::Si2, Cue::Si3, Cue::Si4, Cue::No};

enum class File { Real, Missing, Garbage };
using Folder = std::array<File, allCues.size()>; // indexed by Cue

constexpr File R = File::Real, M = File::Missing, G = File::Garbage;

QString generatedFile(Cue cue)
{
    return QDir(QStringLiteral(NUMBRILLO_CUE_DIR)).filePath(cueFileName(cue));
}

std::size_t index(Cue cue)
{
    return static_cast<std::size_t>(cue);
}

QStringList playingCues(const SoundEffectPlayer &player)
{
    QStringList playing;
    for (const QSoundEffect *effect : player.findChildren<QSoundEffect *>()) {
        if (effect->isPlaying())
            playing << effect->source().fileName();
    }
    return playing;
}

QSoundEffect *effectFor(const SoundEffectPlayer &player, Cue cue)
{
    for (QSoundEffect *effect : player.findChildren<QSoundEffect *>()) {
        if (effect->source().fileName() == cueFileName(cue))
            return effect;
    }
    return nullptr;
}

double dbfs(int peak)
{
    return 20 * std::log10(peak / 32768.0);
}

} // namespace

class TestSoundPlayerOffscreen : public QObject
{
    Q_OBJECT

private slots:
    void generatedCue_data();
    void generatedCue();
    void generatedCuesDiffer();
    void playReturnsAtOnce_data();
    void playReturnsAtOnce();
    void newestCueOfATurnAlone();
};

void TestSoundPlayerOffscreen::generatedCue_data()
{
    QTest::addColumn<Cue>("cue");
    QTest::addColumn<bool>("right");
    QTest::newRow("si1") << Cue::Si1 << true;
    QTest::newRow("si2") << Cue::Si2 << true;
    QTest::newRow("si3") << Cue::Si3 << true;
    QTest::newRow("si4") << Cue::Si4 << true;
    QTest::newRow("no") << Cue::No << false;
}

void TestSoundPlayerOffscreen::generatedCue()
{
    QFETCH(Cue, cue);
    QFETCH(bool, right);

    const std::vector<std::int16_t> samples = readCueWav(generatedFile(cue));
    QVERIFY2(!samples.empty(), "not a PCM 16-bit mono 44100 Hz WAV file");
    QVERIFY2(qsizetype(samples.size()) < samplesIn(1000), "a cue must be short");

    const int peak = peakOf(samples);
    QVERIFY2(dbfs(peak) > -7 && dbfs(peak) < -3,
             qPrintable(QStringLiteral("peak at %1 dBFS").arg(dbfs(peak))));
    const std::optional<Span> sound = soundingSpan(samples, 1);
    QVERIFY(sound);
    // QSoundEffect stops short of a file's end: the last part must be silence.
    QVERIFY2(qsizetype(samples.size()) - sound->end >= samplesIn(120),
             qPrintable(QStringLiteral("only %1 ms of silence at the end")
                            .arg(millisecondsOf(qsizetype(samples.size()) - sound->end))));
    // A soft start: no click on the first sample.
    QVERIFY(std::abs(samples.front()) < 100);

    // Chimes are bright, the wrong-answer tone is low; the real-audio test
    // tells them apart by that.
    const std::vector<double> high = highPassed(samples, 700);
    const std::vector<double> low = lowPassed(samples, 700);
    const double highShare =
        energy(high, 0, qsizetype(high.size()))
        / (energy(high, 0, qsizetype(high.size())) + energy(low, 0, qsizetype(low.size())));
    if (right)
        QVERIFY2(highShare > 0.9, qPrintable(QStringLiteral("high share %1").arg(highShare)));
    else
        QVERIFY2(highShare < 0.01, qPrintable(QStringLiteral("high share %1").arg(highShare)));
}

void TestSoundPlayerOffscreen::generatedCuesDiffer()
{
    std::vector<std::vector<std::int16_t>> cues;
    for (const Cue cue : allCues)
        cues.push_back(readCueWav(generatedFile(cue)));
    for (std::size_t a = 0; a < cues.size(); ++a) {
        for (std::size_t b = a + 1; b < cues.size(); ++b) {
            // Aligned however best, two cues must still sound unlike each other.
            const double likeness = bestFit(cues[a], cues[b], 0, samplesIn(20)).likeness;
            QVERIFY2(likeness < 0.5,
                     qPrintable(QStringLiteral("%1 and %2 alike: %3")
                                    .arg(cueFileName(allCues[a]), cueFileName(allCues[b]))
                                    .arg(likeness)));
        }
    }
}

void TestSoundPlayerOffscreen::playReturnsAtOnce_data()
{
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<Folder>("files");
    QTest::newRow("the generated cues") << true << Folder{R, R, R, R, R};
    QTest::newRow("an empty folder") << true << Folder{M, M, M, M, M};
    QTest::newRow("no folder at all") << false << Folder{M, M, M, M, M};
    QTest::newRow("no.wav missing") << true << Folder{R, R, R, R, M};
    QTest::newRow("si1.wav not a sound") << true << Folder{G, R, R, R, R};
    QTest::newRow("si3.wav and no.wav not sounds") << true << Folder{R, R, G, R, G};
}

void TestSoundPlayerOffscreen::playReturnsAtOnce()
{
    QFETCH(bool, folderExists);
    QFETCH(Folder, files);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString folder = temp.filePath(QStringLiteral("suoni"));
    if (folderExists) {
        QVERIFY(QDir().mkpath(folder));
        for (const Cue cue : allCues) {
            const QString path = QDir(folder).filePath(cueFileName(cue));
            if (files[index(cue)] == R) {
                QVERIFY(QFile::copy(generatedFile(cue), path));
            } else if (files[index(cue)] == G) {
                QFile garbage(path);
                QVERIFY(garbage.open(QIODevice::WriteOnly));
                garbage.write(QByteArray("RIFF....WAVE this is not a sound at all").repeated(50));
            }
        }
    }

    SoundEffectPlayer player(folder);
    for (const Cue cue : allCues) {
        QSoundEffect *effect = effectFor(player, cue);
        QCOMPARE(effect != nullptr, files[index(cue)] != M);
        if (!effect)
            continue;
        QTRY_VERIFY_WITH_TIMEOUT(effect->status() != QSoundEffect::Loading, 10000);
        QCOMPARE(effect->status(),
                 files[index(cue)] == R ? QSoundEffect::Ready : QSoundEffect::Error);
    }

    // Every cue, then back to the first, so each kind of cue follows a playing one.
    for (const Cue cue : {Cue::Si1, Cue::Si2, Cue::Si3, Cue::Si4, Cue::No, Cue::Si1}) {
        const auto length = millisecondsOf(qsizetype(readCueWav(generatedFile(cue)).size()));
        QElapsedTimer clock;
        clock.start();
        player.play(cue);
        const double took = double(clock.nsecsElapsed()) / 1e6;
        // A player that waited for its sound would take the cue's whole length.
        QVERIFY2(took < length,
                 qPrintable(QStringLiteral("play(%1) took %2 ms").arg(cueFileName(cue)).arg(took)));
        // Once the events waiting have been handled, as after a handler's
        // return, only the newest cue plays, and only if its file could be.
        QCoreApplication::processEvents();
        QCOMPARE(playingCues(player),
                 files[index(cue)] == R ? QStringList{cueFileName(cue)} : QStringList{});
    }
}

// Two cues asked for in one handler: the older never sounds, not even for an
// instant, and the newer plays.
void TestSoundPlayerOffscreen::newestCueOfATurnAlone()
{
    SoundEffectPlayer player(QStringLiteral(NUMBRILLO_CUE_DIR));
    for (QSoundEffect *effect : player.findChildren<QSoundEffect *>())
        QTRY_COMPARE_WITH_TIMEOUT(effect->status(), QSoundEffect::Ready, 10000);
    player.play(Cue::Si2);
    QCoreApplication::processEvents();
    QCOMPARE(playingCues(player), QStringList{cueFileName(Cue::Si2)});

    player.play(Cue::Si1);
    player.play(Cue::No);
    QCOMPARE(playingCues(player), QStringList{cueFileName(Cue::Si2)});
    QSoundEffect *older = effectFor(player, Cue::Si1);
    QVERIFY(older);
    QSignalSpy started(older, &QSoundEffect::playingChanged);
    QCoreApplication::processEvents();
    QCOMPARE(playingCues(player), QStringList{cueFileName(Cue::No)});
    QCOMPARE(started.count(), 0);
}

QTEST_MAIN(TestSoundPlayerOffscreen)
#include "test_sound_player_offscreen.moc"
