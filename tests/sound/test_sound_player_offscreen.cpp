// The generated cues, and PulseCuePlayer with no sound server at all (the
// test's PULSE_SERVER points nowhere): play() does nothing within the call,
// and once the event loop has handled what was waiting every cue is the alert
// sound, only the newest of a turn, whatever the files.

#include "audio_analysis.h"
#include "feedback/pulse_cue_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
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
    void cuesBeepWithNoServer_data();
    void cuesBeepWithNoServer();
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
    // Some players stop short of a file's end: the last part must be silence.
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

void TestSoundPlayerOffscreen::cuesBeepWithNoServer_data()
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

void TestSoundPlayerOffscreen::cuesBeepWithNoServer()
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

    int beeps = 0;
    PulseCuePlayer player(folder, [&beeps] { ++beeps; });
    QVERIFY(player.settled());
    QSignalSpy started(&player, &PulseCuePlayer::started);
    QSignalSpy beeped(&player, &PulseCuePlayer::beeped);

    // What the row's folder holds is what the player read, though with no
    // server every cue gives the alert sound all the same.
    for (const Cue cue : allCues)
        QCOMPARE(player.hasSound(cue), files[index(cue)] == R);

    // Every cue, then back to the first, so each kind of cue follows another.
    // How long play() takes is measured in bench/ (bench_sound).
    const std::array played = {Cue::Si1, Cue::Si2, Cue::Si3, Cue::Si4, Cue::No, Cue::Si1};
    for (const Cue cue : played) {
        player.play(cue);
        // Nothing within play(): the screen answers first.
        QCOMPARE(beeped.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(beeped.count(), 1);
        QCOMPARE(beeped.takeFirst().at(0).value<Cue>(), cue);
    }
    QCOMPARE(beeps, qsizetype(played.size()));
    QCOMPARE(started.count(), 0);
}

// Cues asked for in one handler: only the newest is heard.
void TestSoundPlayerOffscreen::newestCueOfATurnAlone()
{
    int beeps = 0;
    PulseCuePlayer player(QStringLiteral(NUMBRILLO_CUE_DIR), [&beeps] { ++beeps; });
    QSignalSpy beeped(&player, &PulseCuePlayer::beeped);
    player.play(Cue::Si1);
    player.play(Cue::Si2);
    player.play(Cue::No);
    QCOMPARE(beeps, 0);
    QCoreApplication::processEvents();
    QCOMPARE(beeps, 1);
    QCOMPARE(beeped.count(), 1);
    QCOMPARE(beeped.at(0).at(0).value<Cue>(), Cue::No);
}

QTEST_MAIN(TestSoundPlayerOffscreen)
#include "test_sound_player_offscreen.moc"
