// PulseCuePlayer with no sound server at all (the test's PULSE_SERVER points
// nowhere): play() does nothing within the call, and once the event loop has
// handled what was waiting every cue is the alert sound, only the newest of a
// turn, whatever the files.

#include "feedback/pulse_cue_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace {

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

} // namespace

class TestPulseCuePlayer : public QObject
{
    Q_OBJECT

private slots:
    void cuesBeepWithNoServer_data();
    void cuesBeepWithNoServer();
    void newestCueOfATurnAlone();
};

void TestPulseCuePlayer::cuesBeepWithNoServer_data()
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

void TestPulseCuePlayer::cuesBeepWithNoServer()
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

    // With no server every cue gives the alert sound, whatever the folder
    // holds; with one, real_audio tells the files apart (unplayableFilesBeep).
    int beeps = 0;
    PulseCuePlayer player(folder, [&beeps] { ++beeps; });

    // Every cue, then back to the first, so each kind of cue follows another.
    // How long play() takes is measured in bench/ (bench_sound).
    const std::array played = {Cue::Si1, Cue::Si2, Cue::Si3, Cue::Si4, Cue::No, Cue::Si1};
    for (const Cue cue : played) {
        const int before = beeps;
        player.play(cue);
        // Nothing within play(): the screen answers first.
        QCOMPARE(beeps, before);
        QCoreApplication::processEvents();
        QCOMPARE(beeps, before + 1);
    }
    QCOMPARE(beeps, qsizetype(played.size()));
}

// Cues asked for in one handler: one alert sound. Which cue is heard is
// real_audio's to tell (newestCueOfATurnIsHeard).
void TestPulseCuePlayer::newestCueOfATurnAlone()
{
    int beeps = 0;
    PulseCuePlayer player(QStringLiteral(NUMBRILLO_CUE_DIR), [&beeps] { ++beeps; });
    player.play(Cue::Si1);
    player.play(Cue::Si2);
    player.play(Cue::No);
    QCOMPARE(beeps, 0);
    QCoreApplication::processEvents();
    QCOMPARE(beeps, 1);
}

QTEST_MAIN(TestPulseCuePlayer)
#include "test_pulse_cue_player.moc"
