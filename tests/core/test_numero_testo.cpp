/*
 * Checks the conversion of whole numbers to text and of typed text back to numbers. Writing puts a
 * blank where a minus would stand; reading takes the longest usable start of the text and gives 0
 * when there is none. Separate tests cover values too large or too small for a double, and very
 * long input.
 */
#include "core/numero_testo.h"

#include <QTest>

#include <limits>

class TestNumeroTesto : public QObject
{
    Q_OBJECT

private slots:
    void numeroInTesto_data();
    void numeroInTesto();
    void testoInNumero_data();
    void testoInNumero();
    void testoInNumeroBeyondDoubleRange();
    void testoInNumeroReadsMillionCharacters();
};

void TestNumeroTesto::numeroInTesto_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero has a blank") << qint64(0) << " 0";
    QTest::newRow("positive has a blank") << qint64(7) << " 7";
    QTest::newRow("negative has a minus") << qint64(-2) << "-2";
    QTest::newRow("no grouping") << qint64(32767) << " 32767";
    QTest::newRow("lowest 16-bit") << qint64(-32768) << "-32768";
    // This value has no positive counterpart in 64 bits, so code that negates it to get the digits
    // would overflow.
    QTest::newRow("lowest 64-bit") << std::numeric_limits<qint64>::min() << "-9223372036854775808";
}

void TestNumeroTesto::numeroInTesto()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(NumeroInTesto(value), text);
}

void TestNumeroTesto::testoInNumero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("only blanks") << "  \t\n " << 0.0;
    QTest::newRow("digits") << "73" << 73.0;
    // NumeroInTesto puts this blank before numbers that are not negative, so its own output must
    // read back.
    QTest::newRow("leading blank of a caption") << " 37" << 37.0;
    QTest::newRow("blank between digits") << "1 0" << 10.0;
    // Blanks, tabs and line feeds are skipped even between digits, while the carriage return in
    // the next row ends the number.
    QTest::newRow("tab and line feed between digits") << "1\t2\n3" << 123.0;
    QTest::newRow("carriage return ends") << "7\r\n3" << 7.0;
    QTest::newRow("letter ends") << "7a" << 7.0;
    QTest::newRow("letters only") << "abc" << 0.0;
    QTest::newRow("comma first") << ",5" << 0.0;
    QTest::newRow("comma ends") << "3,5" << 3.0;
    QTest::newRow("decimal point") << "3.5" << 3.5;
    QTest::newRow("trailing zero decimals") << "3.0" << 3.0;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("minus") << "-3" << -3.0;
    QTest::newRow("plus") << "+3" << 3.0;
    QTest::newRow("blank after sign") << "- 3" << -3.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    // Only one sign is accepted, so the second ends the reading before any digit and the value is
    // 0, not 3 or -3.
    QTest::newRow("two signs") << "--3" << 0.0;
    QTest::newRow("sign after digits ends") << "5-3" << 5.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
    QTest::newRow("double zero") << "00" << 0.0;
    QTest::newRow("no exponent") << "1e3" << 1.0;
    QTest::newRow("no hexadecimal") << "0x10" << 0.0;
    QTest::newRow("no hexadecimal prefix &H") << "&H10" << 0.0;
    // U+0663 is an Arabic-Indic digit three. Only 0 to 9 count, so a Unicode-wide digit test would
    // break this row.
    QTest::newRow("non-ASCII digit ends") << QString::fromUtf8("4\u0663") << 4.0;
}

void TestNumeroTesto::testoInNumero()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE allows doubles a tiny relative difference, which lets 1.2 match even if its last
    // bits differ.
    QCOMPARE(TestoInNumero(text), value);
}

void TestNumeroTesto::testoInNumeroBeyondDoubleRange()
{
    // A 9 and 400 zeros is 9e400, past the double limit of about 1.8e308; the result stops at the
    // largest finite value instead of becoming infinity.
    const QString huge = QLatin1Char('9') + QString(400, QLatin1Char('0'));
    QCOMPARE(TestoInNumero(huge), std::numeric_limits<double>::max());
    QCOMPARE(TestoInNumero(QLatin1Char('-') + huge), -std::numeric_limits<double>::max());
    // The 1 stands in the 401st decimal place, far below the smallest double, so the value falls
    // to 0.
    QCOMPARE(TestoInNumero(QStringLiteral("0.") + QString(400, QLatin1Char('0')) + u'1'), 0.0);
}

void TestNumeroTesto::testoInNumeroReadsMillionCharacters()
{
    // A pasted wall of text must read, not hang or crash; its speed is
    // measured in the benchmarks.
    QString text(1'000'000, QLatin1Char(' '));
    text[999'999] = QLatin1Char('4');
    QCOMPARE(TestoInNumero(text), 4.0);
    QCOMPARE(TestoInNumero(QString(1'000'000, QLatin1Char('1'))),
             std::numeric_limits<double>::max());
    // Leading zeros add length but no size: the result must be 8, not the overflow limit.
    QCOMPARE(TestoInNumero(QString(1'000'000, QLatin1Char('0')) + u'8'), 8.0);
}

QTEST_GUILESS_MAIN(TestNumeroTesto)
#include "test_numero_testo.moc"
