/*
 * Checks how random draws turn into background colours and sound cues, and checks the fixed
 * 16-colour palette. Scripted sources hand out known values, so a test can name the exact colour
 * or cue and prove how many draws were used, while a recording player notes the cues. Seeded
 * sources cover what a script cannot: the spread over many draws, the bounds, and the difference
 * between runs.
 */
#include "core/feedback/colori.h"
#include "core/feedback/modulo_colori_suoni.h"
#include "core/random_source.h"
#include "support/recording_player.h"
#include "support/scripted_random.h"

#include <QTest>
#include <QThread>

#include <cmath>
#include <map>

namespace {

// The largest double below 1, the upper edge of what a draw in [0, 1) can give.
const double justBelowOne = std::nextafter(1.0, 0.0);

} // namespace

class TestModuloColoriSuoni : public QObject
{
    Q_OBJECT

private slots:
    void coloreCasuale_data();
    void coloreCasuale();
    void manyDrawsFavourPaleVioletTwice();
    void suonoEsatto_data();
    void suonoEsatto();
    void suonoErratoDrawsNothing();
    void palette_data();
    void palette();
    void clockSeededDrawsStayBelowOne();
    void runsAtDifferentMomentsDiffer();
};

void TestModuloColoriSuoni::coloreCasuale_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("index");
    QTest::addColumn<Colore>("colour");
    QTest::newRow("r = 0, light pink") << 0.0 << 1 << Colore(0xFFC0C0);
    QTest::newRow("r = 0.5, green") << 0.5 << 10 << Colore(0x00C000);
    // 13.5 / 18 lies in the middle of its interval: times 18 it gives 13.5, cut to 13, plus 1 is
    // index 14. Rounding to float cannot push it into a neighbour.
    QTest::newRow("first pale violet") << 13.5 / 18 << 14 << Colore(0xFFC0FF);
    QTest::newRow("second pale violet") << 14.5 / 18 << 15 << Colore(0xFFC0FF);
    QTest::newRow("last interval, magenta") << 17.5 / 18 << 18 << Colore(0xFF00FF);
    // As a float this rounds to 1.0, which would index past the table.
    QTest::newRow("r just below 1, magenta") << justBelowOne << 18 << Colore(0xFF00FF);
}

void TestModuloColoriSuoni::coloreCasuale()
{
    QFETCH(double, r);
    QFETCH(int, index);
    QFETCH(Colore, colour);

    ScriptedRandom source{r};
    RecordingPlayer player;
    // The expected index counts from 1 and the table from 0, so index 18 is the entry at 17.
    QCOMPARE(TabellaColori[std::size_t(index - 1)], colour);
    QCOMPARE(ModuloColoriSuoni(source, player).ColoreCasuale(), colour);
    QVERIFY(player.cues.empty());
    // The script held one value, so nothing remaining means the colour did use it.
    QCOMPARE(source.remaining(), 0u);
    // The first source is used up, so the same value is scripted again. Checking the index
    // separates rows 14 and 15, whose colours are equal.
    ScriptedRandom again{r};
    QCOMPARE(indiceColore(nextSingle(again)), index);
}

void TestModuloColoriSuoni::manyDrawsFavourPaleVioletTwice()
{
    // A fixed seed repeats the same draws on each run, so the statistical limits below cannot fail
    // by chance now and then.
    ClockSeededRandom source(20261216);
    RecordingPlayer player;
    ModuloColoriSuoni moduloColoriSuoni(source, player);
    std::map<Colore, int> counts;
    const int draws = 18 * 20000;
    for (int i = 0; i < draws; ++i)
        ++counts[moduloColoriSuoni.ColoreCasuale()];

    // The table has 18 entries, but pale violet fills two of them, which leaves 17 distinct
    // colours.
    QCOMPARE(counts.size(), 17u);
    for (const auto &[colour, count] : counts) {
        QVERIFY2(std::find(TabellaColori.begin(), TabellaColori.end(), colour)
                     != TabellaColori.end(),
                 "a colour outside the table");
        // Each entry expects 360000 / 18 = 20000 draws, and the doubled colour 40000. The allowed
        // distance is then about 707 for a single entry and 1000 for pale violet.
        const double expected = colour == 0xFFC0FF ? 40000 : 20000;
        // Five standard deviations either way.
        QVERIFY2(std::abs(count - expected) < 5 * std::sqrt(expected),
                 qPrintable(QStringLiteral("%1 drawn %2 times").arg(colour, 6, 16).arg(count)));
    }
}

void TestModuloColoriSuoni::suonoEsatto_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<Cue>("cue");
    QTest::newRow("r = 0, cue 1") << 0.0 << Cue::Si1;
    QTest::newRow("r = 0.25, cue 2") << 0.25 << Cue::Si2;
    // 0.74 * 4 = 2.96 is cut to 2, which is the third cue; rounding to nearest would give the
    // fourth.
    QTest::newRow("r = 0.74, cue 3") << 0.74 << Cue::Si3;
    QTest::newRow("r just below 1, cue 4") << justBelowOne << Cue::Si4;
}

void TestModuloColoriSuoni::suonoEsatto()
{
    QFETCH(double, r);
    QFETCH(Cue, cue);
    ScriptedRandom source{r};
    RecordingPlayer player;
    ModuloColoriSuoni moduloColoriSuoni(source, player);
    moduloColoriSuoni.SuonoEsatto();
    QCOMPARE(player.cues, std::vector<Cue>{cue});
    QCOMPARE(source.remaining(), 0u);
}

void TestModuloColoriSuoni::suonoErratoDrawsNothing()
{
    ScriptedRandom source{0.9};
    RecordingPlayer player;
    ModuloColoriSuoni moduloColoriSuoni(source, player);
    moduloColoriSuoni.SuonoErrato();
    QCOMPARE(source.used(), 0u);
    // The 0.9 left untouched by the wrong-answer sound is used here: 0.9 * 4 = 3.6 is cut to 3,
    // the fourth cue.
    moduloColoriSuoni.SuonoEsatto();
    QCOMPARE(player.cues, (std::vector<Cue>{Cue::No, Cue::Si4}));
    QCOMPARE(cueFileName(Cue::No), QStringLiteral("no.wav"));
    QCOMPARE(cueFileName(Cue::Si3), QStringLiteral("si3.wav"));
}

void TestModuloColoriSuoni::palette_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<Colore>("colour");
    const Colore expected[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                 0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int n = 0; n < 16; ++n)
        QTest::addRow("colour %d", n) << n << expected[n];
}

void TestModuloColoriSuoni::palette()
{
    QFETCH(int, n);
    QFETCH(Colore, colour);
    QCOMPARE(ColorePalette(n), colour);
}

void TestModuloColoriSuoni::clockSeededDrawsStayBelowOne()
{
    // The seed differs from run to run, so these checks may state only bounds that hold for any
    // seed.
    ClockSeededRandom source;
    for (int i = 0; i < 100000; ++i) {
        const double r = source.next();
        QVERIFY(r >= 0.0 && r < 1.0);
        QVERIFY(nextSingle(source) < 1.0f);
        const int k = drawBelow(source, 28);
        QVERIFY(k >= 0 && k < 28);
    }
}

void TestModuloColoriSuoni::runsAtDifferentMomentsDiffer()
{
    ClockSeededRandom first;
    // The pause puts the two seeds at different clock readings; without it both sources could
    // start from the same moment.
    QThread::msleep(2);
    ClockSeededRandom second;
    std::vector<double> a, b;
    for (int i = 0; i < 8; ++i) {
        a.push_back(first.next());
        b.push_back(second.next());
    }
    QVERIFY(a != b);
}

QTEST_GUILESS_MAIN(TestModuloColoriSuoni)
#include "test_modulo_colori_suoni.moc"
