// The cues make_cues synthesises into the folder "suoni": each one short,
// soft at its start, silent at its end, at a set loudness, chimes bright and
// the wrong-answer tone low, and no two alike.

#include "core/feedback/cue_player.h"
#include "support/audio_analysis.h"

#include <QDir>
#include <QTest>

#include <array>
#include <cmath>

namespace {

QString generatedFile(Cue cue)
{
    return QDir(QStringLiteral(NUMBRILLO_CUE_DIR)).filePath(cueFileName(cue));
}

double dbfs(int peak)
{
    return 20 * std::log10(peak / 32768.0);
}

} // namespace

class TestMakeCues : public QObject
{
    Q_OBJECT

private slots:
    void generatedCue_data();
    void generatedCue();
    void generatedCuesDiffer();
};

void TestMakeCues::generatedCue_data()
{
    QTest::addColumn<Cue>("cue");
    QTest::addColumn<bool>("right");
    for (const Cue cue : allCues)
        QTest::newRow(cueFileName(cue).toLatin1()) << cue << (cue != Cue::No);
}

void TestMakeCues::generatedCue()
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

void TestMakeCues::generatedCuesDiffer()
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

QTEST_MAIN(TestMakeCues)
#include "test_make_cues.moc"
