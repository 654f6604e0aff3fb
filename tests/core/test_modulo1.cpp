/*
 * Checks the counter type and the pair of counters shared through Modulo1. A table drives the
 * counter to both ends of its range, -32768 to 32767, and tells steps it accepts from steps it
 * must refuse whole. A second test changes both shared counters and then resets them together.
 */
#include "core/modulo1.h"

#include <QTest>

class TestModulo1 : public QObject
{
    Q_OBJECT

private slots:
    void add_data();
    void add();
    void sharedValuesStartAtZero();
};

void TestModulo1::add_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("result");
    QTest::newRow("one more") << 0 << 1 << true << 1;
    QTest::newRow("below zero") << 0 << -2 << true << -2;
    QTest::newRow("up to the top") << 32766 << 1 << true << 32767;
    QTest::newRow("past the top fails") << 32767 << 1 << false << 32767;
    // A refused step leaves the value alone instead of filling up to the limit: 32765 + 4 would be
    // 32769, so the counter stays at 32765, not 32767.
    QTest::newRow("four past the top fails") << 32765 << 4 << false << 32765;
    QTest::newRow("down to the bottom") << -32767 << -1 << true << -32768;
    QTest::newRow("past the bottom fails") << -32768 << -1 << false << -32768;
    QTest::newRow("two past the bottom fails") << -32767 << -2 << false << -32767;
    QTest::newRow("back from the top") << 32767 << -1 << true << 32766;
}

void TestModulo1::add()
{
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(bool, changed);
    QFETCH(int, result);

    Contatore counter;
    // Reach the start by steps the counter accepts.
    while (counter.valore() != start)
        QVERIFY(counter.aggiungi(start > counter.valore() ? 1 : -1));
    QCOMPARE(counter.aggiungi(delta), changed);
    QCOMPARE(int(counter.valore()), result);
}

void TestModulo1::sharedValuesStartAtZero()
{
    Modulo1 modulo;
    QCOMPARE(modulo.ContaEsatti.valore(), 0);
    QCOMPARE(modulo.ContaErrati.valore(), 0);
    // Both counters must leave zero first, or the check after the reset would pass even if nothing
    // was reset.
    QVERIFY(modulo.ContaEsatti.aggiungi(5));
    QVERIFY(modulo.ContaErrati.aggiungi(-3));
    modulo.azzeraConteggi();
    QCOMPARE(modulo.ContaEsatti.valore(), 0);
    QCOMPARE(modulo.ContaErrati.valore(), 0);
}

QTEST_GUILESS_MAIN(TestModulo1)
#include "test_modulo1.moc"
