#include "core/associative/associativa.h"
#include "core/random_source.h"
#include "support/scripted_random.h"

#include <QTest>

#include <algorithm>
#include <set>

using Numeri = QList<int>;

namespace {

// Whether the board takes this typed total as right, and the next whole
// number as wrong.
bool takesTotal(const Associativa &tavola, const NumeroLocale &formato, int total)
{
    return tavola.totale(formato.formatta(total)) == Associativa::Totale::Giusto
           && tavola.totale(formato.formatta(total + 1)) == Associativa::Totale::Sbagliato;
}

// The numbers the boxes show, left to right.
Numeri shown(const Associativa &tavola, const NumeroLocale &formato)
{
    Numeri numeri;
    for (int box = 0; box < Associativa::Caselle; ++box)
        numeri << int(formato.leggi(tavola.casella(box)).value_or(Decimale{}).decimillesimi
                      / Decimale::Unita);
    return numeri;
}

} // namespace

class TestAssociativa : public QObject
{
    Q_OBJECT

private slots:
    void pensaINumeri_data();
    void pensaINumeri();
    void pairsAreWholeThousandsOnAnyDraws();
    void placementWrapsAround_data();
    void placementWrapsAround();
    void clicksFormPairsAndStopAtThreeSums();
};

void TestAssociativa::pensaINumeri_data()
{
    // Per pair: g's draw (of 9), then x's draw (of g).
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<Numeri>("numeri");
    QTest::addColumn<int>("total");

    const auto g = [](int thousands) {
        return ScriptedRandom::forIndex(thousands - 1, 9);
    };
    const auto x = [](int value, int thousands) {
        return ScriptedRandom::forIndex(value - 1, thousands * 10);
    };
    QTest::newRow("middle draws") << QList<double>{0.5, 0.5, 0.5, 0.5, 0.5, 0.5}
                                  << Numeri{2600, 2400, 2600, 2400, 2600, 2400} << 15000;
    QTest::newRow("lowest draws") << QList<double>{0.0, 0.0, 0.0, 0.0, 0.0, 0.0}
                                  << Numeri{100, 900, 100, 900, 100, 900} << 3000;
    QTest::newRow("highest draws: second numbers are 0")
        << QList<double>{0.9999999, 0.9999999, 0.9999999, 0.9999999, 0.9999999, 0.9999999}
        << Numeri{9000, 0, 9000, 0, 9000, 0} << 27000;
    QTest::newRow("first number is its thousand")
        << QList<double>{g(2), x(20, 2), g(6), x(60, 6), g(4), x(17, 4)}
        << Numeri{2000, 0, 6000, 0, 1700, 2300} << 12000;
    QTest::newRow("three different thousands")
        << QList<double>{g(1), x(3, 1), g(9), x(45, 9), g(5), x(1, 5)}
        << Numeri{300, 700, 4500, 4500, 100, 4900} << 15000;
}

void TestAssociativa::pensaINumeri()
{
    QFETCH(QList<double>, draws);
    QFETCH(Numeri, numeri);
    QFETCH(int, total);

    // Every place drawn is box 0: number k lands in box k.
    ScriptedRandom random;
    for (double d : draws)
        random.push(d);
    for (int k = 0; k < Associativa::Caselle; ++k)
        random.pushIndex(0, Associativa::Caselle);
    const NumeroLocale formato(QLocale(QLocale::Italian, QLocale::Italy));
    Associativa tavola(formato);
    tavola.nuovaTavola(random);

    QCOMPARE(shown(tavola, formato), numeri);
    QVERIFY(takesTotal(tavola, formato, total));
    QCOMPARE(random.remaining(), 0u);
}

void TestAssociativa::pairsAreWholeThousandsOnAnyDraws()
{
    ClockSeededRandom random(20240611);
    const NumeroLocale formato(QLocale(QLocale::Italian, QLocale::Italy));
    Associativa tavola(formato);
    // The same numbers placed in order, to read them pair by pair.
    Associativa inOrder(formato);
    std::set<int> sums;
    for (int board = 0; board < 2000; ++board) {
        // Six draws make the numbers, six place them.
        ScriptedRandom asDrawn;
        ScriptedRandom numbersInOrder;
        for (int d = 0; d < 2 * Associativa::Caselle; ++d) {
            const double draw = random.next();
            asDrawn.push(draw);
            numbersInOrder.push(d < Associativa::Caselle ? draw : 0.0);
        }
        tavola.nuovaTavola(asDrawn);
        inOrder.nuovaTavola(numbersInOrder);
        QCOMPARE(asDrawn.remaining(), 0u);
        QCOMPARE(numbersInOrder.remaining(), 0u);
        const Numeri n = shown(inOrder, formato);
        int total = 0;
        for (int i = 0; i < Associativa::Caselle; i += 2) {
            QVERIFY(n[i] >= 100 && n[i] <= 9000 && n[i] % 100 == 0);
            QVERIFY(n[i + 1] >= 0 && n[i + 1] <= 8900 && n[i + 1] % 100 == 0);
            const int sum = n[i] + n[i + 1];
            QVERIFY2(sum % 1000 == 0 && sum >= 1000 && sum <= 9000,
                     qPrintable(QString::number(sum)));
            sums.insert(sum);
            total += sum;
        }
        QVERIFY(takesTotal(tavola, formato, total));

        // Each number shows in exactly one box, as formatta writes it.
        Numeri scattered = shown(tavola, formato);
        for (int b = 0; b < Associativa::Caselle; ++b)
            QCOMPARE(tavola.casella(b), formato.formatta(scattered[b]));
        Numeri expected = n;
        std::sort(scattered.begin(), scattered.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(scattered, expected);
    }
    QCOMPARE(sums.size(), 9u);
}

void TestAssociativa::placementWrapsAround_data()
{
    // The box drawn for each number in turn, and for each box the number
    // that ends up in it.
    QTest::addColumn<QList<int>>("drawn");
    QTest::addColumn<QList<int>>("numberInBox");
    QTest::newRow("each its own box")
        << QList<int>{3, 1, 4, 0, 5, 2} << QList<int>{3, 1, 5, 0, 2, 4};
    QTest::newRow("all drawn 0 fill in order")
        << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("all drawn 5 wrap to 0")
        << QList<int>{5, 5, 5, 5, 5, 5} << QList<int>{1, 2, 3, 4, 5, 0};
    QTest::newRow("a filled 5 steps to 0")
        << QList<int>{5, 4, 4, 5, 1, 0} << QList<int>{2, 3, 4, 5, 1, 0};
    QTest::newRow("last number takes the one left")
        << QList<int>{0, 1, 2, 4, 5, 4} << QList<int>{0, 1, 2, 5, 3, 4};
}

void TestAssociativa::placementWrapsAround()
{
    QFETCH(QList<int>, drawn);
    QFETCH(QList<int>, numberInBox);

    // Six different numbers: 100 + 900, 200 + 1800, 300 + 2700.
    ScriptedRandom random;
    for (int pair = 0; pair < 3; ++pair) {
        random.pushIndex(pair, 9);
        random.pushIndex(pair, (pair + 1) * 10);
    }
    for (int idx : drawn)
        random.pushIndex(idx, 6);

    const NumeroLocale formato(QLocale(QLocale::Italian, QLocale::Italy));
    Associativa tavola(formato);
    tavola.nuovaTavola(random);
    QCOMPARE(random.remaining(), 0u);

    const Numeri numeri{100, 900, 200, 1800, 300, 2700};
    for (int box = 0; box < Associativa::Caselle; ++box)
        QCOMPARE(tavola.casella(box), formato.formatta(numeri[numberInBox[box]]));
}

void TestAssociativa::clicksFormPairsAndStopAtThreeSums()
{
    // All draws 0: 100 + 900 three times, boxes in order.
    ScriptedRandom random;
    for (int k = 0; k < 12; ++k)
        random.push(0.0);
    const NumeroLocale formato(QLocale(QLocale::Italian, QLocale::Italy));
    Associativa tavola(formato);
    tavola.nuovaTavola(random);
    using Clic = Associativa::Clic;

    QCOMPARE(tavola.clic(3), Clic::PrimaDellaCoppia);
    QCOMPARE(tavola.PrimaCasella(), 3);
    QCOMPARE(tavola.coloreCasella(3), std::optional<int>(8));
    QCOMPARE(tavola.clic(3), Clic::Coppia);
    QCOMPARE(tavola.risultato(0), QStringLiteral("1.800"));
    // Kept after the pair, for the sum to be told.
    QCOMPARE(tavola.PrimaCasella(), 3);
    QCOMPARE(tavola.SommeFatte(), 1);
    QCOMPARE(tavola.coloreRisultato(1), std::optional<int>(9));

    // The next click begins a pair, in the next colour.
    QCOMPARE(tavola.clic(0), Clic::PrimaDellaCoppia);
    QCOMPARE(tavola.coloreCasella(0), std::optional<int>(9));
    QCOMPARE(tavola.clic(1), Clic::Coppia);
    QCOMPARE(tavola.clic(4), Clic::PrimaDellaCoppia);
    QCOMPARE(tavola.clic(2), Clic::UltimaCoppia);
    QCOMPARE(tavola.risultato(2), QStringLiteral("200"));
    QCOMPARE(tavola.SommeFatte(), 3);
    QCOMPARE(tavola.PrimaCasella(), 4);

    // No fourth result box: further clicks change nothing, so no pair colour
    // past the palette is ever given.
    const auto colours = [&tavola] {
        QList<std::optional<int>> colours;
        for (int box = 0; box < Associativa::Caselle; ++box)
            colours << tavola.coloreCasella(box);
        for (int k = 0; k < Associativa::Risultati; ++k)
            colours << tavola.coloreRisultato(k);
        return colours;
    };
    const QList<std::optional<int>> before = colours();
    for (int n = 0; n < 40; ++n)
        QCOMPARE(tavola.clic(n % Associativa::Caselle), Clic::Ignorato);
    QCOMPARE(colours(), before);
    QCOMPARE(tavola.SommeFatte(), 3);
    QCOMPARE(tavola.coloreCasella(5), std::nullopt);
    QCOMPARE(tavola.coloreCasella(2), std::optional<int>(10));

    // A right total's new board starts over in colour 8, with a first click.
    for (int k = 0; k < 12; ++k)
        random.push(0.0);
    tavola.nuovaTavola(random);
    QCOMPARE(tavola.SommeFatte(), 0);
    QCOMPARE(tavola.risultato(0), QString());
    QCOMPARE(tavola.coloreRisultato(0), std::optional<int>(8));
    QCOMPARE(tavola.coloreRisultato(2), std::nullopt);
    QCOMPARE(random.remaining(), 0u);
    QCOMPARE(tavola.clic(5), Clic::PrimaDellaCoppia);
    QCOMPARE(tavola.coloreCasella(5), std::optional<int>(8));
}

QTEST_GUILESS_MAIN(TestAssociativa)
#include "test_associativa.moc"
