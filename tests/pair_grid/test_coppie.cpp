/*
 * Checks how Coppie deals and pairs its numbers without any window, on the three parameter rows
 * that riga() picks by screen name. The first two tests feed a ScriptedRandom, so that each number
 * and its box are known beforehand. A board takes fourteen draws for the pairs, then twenty-eight
 * for the boxes, and the scripts are filled in that order. The last test deals from seeded sources
 * instead and checks rules that must hold for whichever board comes out.
 */
#include "core/pair_grid/coppie.h"
#include "core/random_source.h"
#include "support/scripted_random.h"

#include <QTest>

#include <cmath>

namespace {

// The largest double below 1.0, the top end of a draw: on Form5 it must give 99 as the first
// number and not run over to 100.
const double justBelowOne = std::nextafter(1.0, 0.0);

const RigaCoppie *riga(const QString &screen)
{
    if (screen == u"Form6")
        return &CoppieDel1000;
    if (screen == u"Form8")
        return &CoppieDel1000InDecine;
    // A name other than Form6 and Form8, a misspelt one included, gets the row for 100.
    return &CoppieDel100;
}

} // namespace

class TestCoppie : public QObject
{
    Q_OBJECT

private slots:
    void pensaINumeri_data();
    void pensaINumeri();
    void placement_data();
    void placement();
    void everyBoardHoldsFourteenPairsOfTheTarget_data();
    void everyBoardHoldsFourteenPairsOfTheTarget();
};

void TestCoppie::pensaINumeri_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("shownFirst");
    QTest::addColumn<int>("shownSecond");
    QTest::newRow("Form5 r = 0: 1 and 99") << "Form5" << 0.0 << 1 << 99 << 1 << 99;
    QTest::newRow("Form5 r just below 1: 99 and 1")
        << "Form5" << justBelowOne << 99 << 1 << 99 << 1;
    // 49.5 / 99 is 0.5, the middle of step 49 when the range is cut into 99 steps, so rounding
    // can't tip it into a neighbour: 49 + 1 = 50, and its partner is 50 too.
    QTest::newRow("Form5 half the target: 50 and 50")
        << "Form5" << 49.5 / 99 << 50 << 50 << 50 << 50;
    QTest::newRow("Form6 r = 0: 1 and 999") << "Form6" << 0.0 << 1 << 999 << 1 << 999;
    QTest::newRow("Form6 r just below 1: 981 and 19")
        << "Form6" << justBelowOne << 981 << 19 << 981 << 19;
    // The same step 49 gives 10 * 49 + 1 = 491 here, and 1000 - 491 = 509.
    QTest::newRow("Form6 near half: 491 and 509")
        << "Form6" << 49.5 / 99 << 491 << 509 << 491 << 509;
    // On Form8 Numeri and the shown value differ: the pair is kept as 1 and 99 and shown ten times
    // as large.
    QTest::newRow("Form8 r = 0: 10 and 990") << "Form8" << 0.0 << 1 << 99 << 10 << 990;
    QTest::newRow("Form8 half the target: 500 and 500")
        << "Form8" << 49.5 / 99 << 50 << 50 << 500 << 500;
}

void TestCoppie::pensaINumeri()
{
    QFETCH(QString, screen);
    QFETCH(double, r);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, shownFirst);
    QFETCH(int, shownSecond);

    // One draw per pair, then box k for number k.
    ScriptedRandom source;
    for (int j = 0; j < Coppie::CoppiePerTabellone; ++j)
        source.push(r);
    for (int k = 0; k < Coppie::NumeroCaselle; ++k)
        source.pushIndex(k, Coppie::NumeroCaselle);

    Coppie coppie(*riga(screen));
    coppie.nuovoTabellone(source);
    QCOMPARE(source.remaining(), 0u);
    for (int i = 0; i < Coppie::NumeroCaselle; i += 2) {
        QCOMPARE(coppie.Numeri(i), first);
        QCOMPARE(coppie.Numeri(i + 1), second);
        QCOMPARE(coppie.valore(i), shownFirst);
        QCOMPARE(coppie.valore(i + 1), shownSecond);
    }
}

void TestCoppie::placement_data()
{
    QTest::addColumn<QList<int>>("drawn");
    QTest::addColumn<QList<int>>("boxOfNumber");

    QList<int> identity;
    for (int k = 0; k < 28; ++k)
        identity << k;
    QTest::newRow("every drawn box free") << identity << identity;

    // Every draw says box 0: number 0 takes it, number 1 moves on to box 1, number 2 to box 2, and
    // so on, which is the identity again.
    QList<int> zeros(28, 0);
    QTest::newRow("drawn box taken: next free by index") << zeros << identity;

    QList<int> allLast(28, 27);
    // Number 0 takes box 27, number 1 finds it taken and wraps to 0, number 2 passes 27 and 0 and
    // ends in 1, so from there number k lies in box k - 1.
    QList<int> wrapped{27};
    for (int k = 1; k < 28; ++k)
        wrapped << k - 1;
    QTest::newRow("27 taken wraps to 0") << allLast << wrapped;

    // Boxes 1 to 27 filled first, then 27 drawn with only box 0 free.
    QList<int> onlyZeroLeft;
    for (int k = 0; k < 27; ++k)
        onlyZeroLeft << k + 1;
    QList<int> lastInZero = onlyZeroLeft;
    onlyZeroLeft << 27;
    lastInZero << 0;
    QTest::newRow("27 drawn, only box 0 free") << onlyZeroLeft << lastInZero;
}

void TestCoppie::placement()
{
    QFETCH(QList<int>, drawn);
    QFETCH(QList<int>, boxOfNumber);

    // Pairs 1 + 99, 2 + 98, ...: every number on the board is different.
    ScriptedRandom source;
    for (int j = 0; j < Coppie::CoppiePerTabellone; ++j)
        source.pushIndex(j, 99);
    for (int box : drawn)
        source.pushIndex(box, Coppie::NumeroCaselle);

    Coppie coppie(CoppieDel100);
    coppie.nuovoTabellone(source);
    QCOMPARE(source.remaining(), 0u);
    // Numeri counts by number dealt and valore by box, so the expected place ties the two
    // together.
    for (int k = 0; k < Coppie::NumeroCaselle; ++k)
        QCOMPARE(coppie.valore(boxOfNumber[k]), coppie.Numeri(k));
    QCOMPARE(coppie.ColoreCoppia(), 1);

    // Nothing found yet and no box clicked: the fourteen hidden pairs, each
    // two clicks, finish the board, the last one and no earlier.
    for (int j = 0; j < Coppie::CoppiePerTabellone; ++j) {
        QVERIFY(!coppie.completo());
        QCOMPARE(coppie.clicca(boxOfNumber[2 * j]), Coppie::Esito::PrimaCasella);
        QCOMPARE(coppie.clicca(boxOfNumber[2 * j + 1]), Coppie::Esito::Giusta);
    }
    QVERIFY(coppie.completo());
}

void TestCoppie::everyBoardHoldsFourteenPairsOfTheTarget_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::newRow("Form5") << "Form5" << 1 << 99;
    QTest::newRow("Form6") << "Form6" << 1 << 999;
    QTest::newRow("Form8") << "Form8" << 10 << 990;
}

void TestCoppie::everyBoardHoldsFourteenPairsOfTheTarget()
{
    QFETCH(QString, screen);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    const RigaCoppie &r = *riga(screen);
    Coppie coppie(r);
    // One Coppie is dealt 500 times over, so each deal must also clear what the board before it
    // left.
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        ClockSeededRandom source(seed);
        coppie.nuovoTabellone(source);

        // Fourteen pairs: every value has as many partners on the board as it
        // has boxes, and half the target comes in twos.
        QMap<int, int> count;
        for (int i = 0; i < Coppie::NumeroCaselle; ++i) {
            const int v = coppie.valore(i);
            QVERIFY2(v >= lowest && v <= highest, qPrintable(QString::number(v)));
            if (screen == u"Form6")
                QVERIFY(v % 10 == 1 || v % 10 == 9);
            if (screen == u"Form8")
                QCOMPARE(v % 10, 0);
            ++count[v];
        }
        for (auto it = count.cbegin(); it != count.cend(); ++it) {
            // value() gives 0 for a missing key, so a number without its partner fails here.
            QCOMPARE(count.value(r.obiettivo() - it.key()), it.value());
            // Half the target is its own partner, so the comparison above holds for any count of
            // it; an odd one, say 50 in three boxes, is caught here.
            if (2 * it.key() == r.obiettivo())
                QCOMPARE(it.value() % 2, 0);
        }
        // sommaNumeri is the sum of the kept numbers, obiettivo that of the shown ones: on Form8 1
        // and 99 are shown as 10 and 990.
        for (int j = 0; j < Coppie::NumeroCaselle; j += 2)
            QCOMPARE(coppie.Numeri(j) + coppie.Numeri(j + 1), r.sommaNumeri);
    }
}

QTEST_GUILESS_MAIN(TestCoppie)
#include "test_coppie.moc"
