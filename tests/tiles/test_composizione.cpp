/*
 * Runs the tile set and its four-slot box without any window, with a scripted random source in
 * place of chance. Numbers are queued first, nuovaSerie() turns ten of them into the captions of
 * the row, lascia() moves a tile from the row to the next free slot, and conferma() and somma()
 * judge what the box holds. Queue order matters, since the first number queued becomes tile 0.
 */
#include "core/tiles/composizione.h"
#include "support/scripted_random.h"

#include <QTest>

class TestComposizione : public QObject
{
    Q_OBJECT

private slots:
    void newSetDrawsTenTilesAndEmptiesBox_data();
    void newSetDrawsTenTilesAndEmptiesBox();
    void boxTakesFourTilesFromTheRowOnly();
    void sumReadsTheSlotsCaptions_data();
    void sumReadsTheSlotsCaptions();
};

void TestComposizione::newSetDrawsTenTilesAndEmptiesBox_data()
{
    QTest::addColumn<int>("passo");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("tiles 0 to 9") << 1 << QStringList{" 0", " 9", " 3", " 3", " 7",
                                                      " 1", " 2", " 4", " 5", " 6"};
    QTest::newRow("tiles 0 to 90")
        << 10 << QStringList{" 0", " 90", " 30", " 30", " 70", " 10", " 20", " 40", " 50", " 60"};
}

void TestComposizione::newSetDrawsTenTilesAndEmptiesBox()
{
    QFETCH(int, passo);
    QFETCH(QStringList, captions);
    // The first argument is the step between tile values, the second the sum to reach: passo 1
    // gives tiles 0 to 9 and a target of 10, passo 10 gives 0 to 90 and a target of 100.
    Composizione composizione({passo, 10 * passo});
    ScriptedRandom random;
    // The ends of each digit's interval, 0 and just below 1 included.
    random.push({0.0, 0.9999999999, 0.3, 0.3999999, 0.75, 0.1, 0.2, 0.4, 0.5, 0.6});
    composizione.nuovaSerie(random);
    QVERIFY(composizione.lascia(4));
    QVERIFY(composizione.lascia(0));

    // The first set left two tiles in the box; the same draws again show that a new set clears it.
    // A draw is cut down to a digit, so 0.3 and 0.3999999 both give 3, and a set may hold a number
    // twice.
    random.push({0.0, 0.9999999999, 0.3, 0.3999999, 0.75, 0.1, 0.2, 0.4, 0.5, 0.6});
    composizione.nuovaSerie(random);
    QCOMPARE(random.remaining(), 0u);
    QCOMPARE(composizione.TessereInCasella(), 0);
    for (int i = 0; i < Composizione::NumeroTessere; ++i) {
        QCOMPARE(composizione.tessera(i), captions[i]);
        QVERIFY(composizione.inFila(i));
    }
    for (int i = 0; i < Composizione::NumeroCaselle; ++i) {
        QVERIFY(composizione.casella(i).isEmpty());
        QVERIFY(!composizione.piena(i));
    }
}

void TestComposizione::boxTakesFourTilesFromTheRowOnly()
{
    Composizione composizione(ComposizioneDel10);
    ScriptedRandom random;
    // Tile i carries i + 1 and tile 9 carries 0, so captions tell which tile went where.
    for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0})
        random.pushIndex(d, 10);
    composizione.nuovaSerie(random);

    QVERIFY(composizione.lascia(6));
    QVERIFY(!composizione.lascia(6));
    QVERIFY(composizione.lascia(0));
    QVERIFY(composizione.lascia(9));
    QVERIFY(composizione.lascia(2));
    QCOMPARE(composizione.TessereInCasella(), 4);
    QVERIFY(!composizione.lascia(3));
    QVERIFY(!composizione.lascia(-1));
    QVERIFY(!composizione.lascia(10));

    QCOMPARE(composizione.TessereInCasella(), 4);
    QVERIFY(composizione.inFila(3));
    // Slots keep the order of the drops: tiles 6, 0, 9 and 2 carry 7, 1, 0 and 3.
    const QStringList attese{" 7", " 1", " 0", " 3"};
    for (int i = 0; i < Composizione::NumeroCaselle; ++i) {
        QCOMPARE(composizione.casella(i), attese[i]);
        QVERIFY(composizione.piena(i));
    }
    for (int i : {0, 2, 6, 9})
        QVERIFY(!composizione.inFila(i));
}

void TestComposizione::sumReadsTheSlotsCaptions_data()
{
    QTest::addColumn<int>("passo");
    QTest::addColumn<QList<int>>("digits");
    QTest::addColumn<int>("sum");
    QTest::addColumn<bool>("right");
    QTest::newRow("empty box") << 1 << QList<int>{} << 0 << false;
    QTest::newRow("3 + 7 + 0") << 1 << QList<int>{3, 7, 0} << 10 << true;
    QTest::newRow("1 + 2 + 3 + 4") << 1 << QList<int>{1, 2, 3, 4} << 10 << true;
    QTest::newRow("9 + 9 + 9 + 9") << 1 << QList<int>{9, 9, 9, 9} << 36 << false;
    QTest::newRow("30 + 70") << 10 << QList<int>{3, 7} << 100 << true;
    QTest::newRow("0 + 0 + 0 + 10 on the 100 screen")
        << 10 << QList<int>{0, 0, 0, 1} << 10 << false;
}

void TestComposizione::sumReadsTheSlotsCaptions()
{
    QFETCH(int, passo);
    QFETCH(QList<int>, digits);
    QFETCH(int, sum);
    QFETCH(bool, right);
    Composizione composizione({passo, 10 * passo});
    ScriptedRandom random;
    // Tiles past the listed digits get 5 and stay in the row, so a sum that counted them would be
    // off.
    for (int i = 0; i < Composizione::NumeroTessere; ++i)
        random.pushIndex(i < digits.size() ? digits[i] : 5, 10);
    composizione.nuovaSerie(random);
    for (int i = 0; i < digits.size(); ++i)
        QVERIFY(composizione.lascia(i));

    QCOMPARE(composizione.conferma(), right);
    QCOMPARE(composizione.somma(), sum);
    // Confirming leaves the box as it is.
    QCOMPARE(composizione.TessereInCasella(), int(digits.size()));
}

QTEST_GUILESS_MAIN(TestComposizione)
#include "test_composizione.moc"
