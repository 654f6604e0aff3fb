/*
 * Checks that whole numbers are written, and typed numbers read, by the rules of a given locale.
 * Reading yields a count of ten-thousandths with a flag for lost digits, or no value when the text
 * is not a number or does not fit in 64 bits. formatta and leggi are first tested apart against
 * fixed tables, then joined in roundTrip, where what one writes the other must read back exactly.
 */
#include "core/associative/numero_locale.h"

#include <QTest>

#include <limits>

class TestNumeroLocale : public QObject
{
    Q_OBJECT

private slots:
    void formatta_data();
    void formatta();
    void leggi_data();
    void leggi();
    void roundTrip_data();
    void roundTrip();
};

void TestNumeroLocale::formatta_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    // Grouping starts at four digits: 500 stays plain, while 2300 becomes 2.300.
    QTest::newRow("it_IT zero") << "it_IT" << qint64(0) << "0";
    QTest::newRow("it_IT hundreds") << "it_IT" << qint64(500) << "500";
    QTest::newRow("it_IT 2300") << "it_IT" << qint64(2300) << "2.300";
    QTest::newRow("it_IT 18000") << "it_IT" << qint64(18000) << "18.000";
    QTest::newRow("it_IT millions") << "it_IT" << qint64(1234567) << "1.234.567";
    QTest::newRow("en_US") << "en_US" << qint64(18000) << "18,000";
    QTest::newRow("de_DE") << "de_DE" << qint64(18000) << "18.000";
    // French groups with a narrow no-break space, written as an escape because it cannot be told
    // from a blank in the source.
    QTest::newRow("fr_FR") << "fr_FR" << qint64(18000) << QStringLiteral("18\u202F000");
    QTest::newRow("C has no grouping") << "C" << qint64(18000) << "18000";
}

void TestNumeroLocale::formatta()
{
    QFETCH(QString, locale);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(NumeroLocale(QLocale(locale)).formatta(value), text);
}

// The expected value is the number times 10000, so 12000 is 120000000 and a half adds 5000.
void TestNumeroLocale::leggi_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<qint64>("tenThousandths");
    QTest::addColumn<bool>("rounded");

    // For texts that are numbers; rounded is given only where digits beyond the fourth decimal
    // place are lost.
    const auto numero = [](const char *name, const char *locale, const QString &text, qint64 value,
                           bool rounded = false) {
        QTest::newRow(name) << QString::fromLatin1(locale) << text << true << value << rounded;
    };
    // For texts that must be refused; the zero and false only fill the columns, since leggi
    // compares them just when a value came back.
    const auto nessuno = [](const char *name, const char *locale, const QString &text) {
        QTest::newRow(name) << QString::fromLatin1(locale) << text << false << qint64(0) << false;
    };
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();

    numero("digits", "it_IT", "12000", 120000000);
    numero("grouped", "it_IT", "12.000", 120000000);
    numero("two zero decimals", "it_IT", "12000,00", 120000000);
    numero("half", "it_IT", "12000,5", 120005000);
    numero("grouped with decimals", "it_IT", "12.000,5", 120005000);
    numero("millions grouped", "it_IT", "1.000.000", 10000000000);
    numero("leading zero in a group", "it_IT", "012.000", 120000000);
    numero("zero", "it_IT", "0", 0);
    numero("blanks around", "it_IT", "  12000  ", 120000000);
    numero("tab and line breaks around", "it_IT", "\r\n\t12000\r\n\r\n", 120000000);
    numero("plus", "it_IT", "+12000", 120000000);
    numero("minus", "it_IT", "-3", -30000);
    numero("minus sign", "it_IT", QStringLiteral("\u22123"), -30000);
    numero("decimal part alone", "it_IT", ",5", 5000);
    numero("decimal separator last", "it_IT", "12,", 120000);
    numero("four places", "it_IT", "1,2345", 12345);
    // A fifth place that is zero loses nothing, so the flag stays off.
    numero("fifth place zero", "it_IT", "1,23450", 12345);
    // 1,23455 is 12345.5 ten-thousandths, and the half goes up to 12346.
    numero("fifth place rounds up", "it_IT", "1,23455", 12346, true);
    numero("fifth place rounds down", "it_IT", "1,23454", 12345, true);
    numero("sixth place only", "it_IT", "12000,00001", 120000000, true);
    // 119999999.9 ten-thousandths become exactly 12000, and only the flag tells it from a 12000
    // that was typed.
    numero("rounds into the units", "it_IT", "11999,99999", 120000000, true);
    numero("largest", "it_IT", "922337203685477,5807", max);
    numero("smallest", "it_IT", "-922337203685477,5808", min);
    numero("en_US grouped with decimals", "en_US", "12,000.5", 120005000);
    // The same text is twelve thousand in Italian and twelve here, because the point changes its
    // role with the locale.
    numero("en_US point is decimal", "en_US", "12.000", 120000);
    numero("fr_FR narrow no-break space", "fr_FR", QStringLiteral("12\u202F000"), 120000000);
    numero("fr_FR no-break space", "fr_FR", QStringLiteral("12\u00A0000"), 120000000);
    // An ordinary blank stands in for the no-break one, which a keyboard does not readily give.
    // Italian, which groups with a point, refuses it further down.
    numero("fr_FR typed blank", "fr_FR", "12 000", 120000000);
    numero("fr_FR decimals", "fr_FR", "12000,5", 120005000);
    numero("de_CH typed apostrophe", "de_CH", "12'000", 120000000);
    // Groups of two above the last three digits: 1,20,000 is 120000.
    numero("en_IN lakh grouping", "en_IN", "1,20,000", 1200000000);
    numero("C grouped", "C", "12,000", 120000000);
    numero("C decimals", "C", "12000.5", 120005000);

    nessuno("empty", "it_IT", "");
    nessuno("blanks only", "it_IT", "  \t ");
    nessuno("line break only", "it_IT", "\r\n");
    nessuno("letters", "it_IT", "abc");
    nessuno("letters after digits", "it_IT", "12a");
    nessuno("letters before digits", "it_IT", "a12");
    // Line breaks are dropped around a number but not inside it, so two lines are not joined into
    // one number.
    nessuno("line break splits the digits", "it_IT", "12\r\n000");
    nessuno("line break before the decimal separator", "it_IT", "12000\r\n,5");
    nessuno("line break after the decimal separator", "it_IT", "12000,\r\n5");
    nessuno("blank inside", "it_IT", "12 000");
    nessuno("misplaced separators", "it_IT", "1.2.3");
    // A group after a separator needs three digits, neither two nor, as in the next row, four.
    nessuno("short group", "it_IT", "12.00");
    nessuno("long group", "it_IT", "1.2345");
    nessuno("point is no decimal separator", "it_IT", "12.5");
    nessuno("separator first", "it_IT", ".000");
    nessuno("two decimal separators", "it_IT", "12,5,3");
    nessuno("separator after the decimals", "it_IT", "1,000.5");
    nessuno("exponent", "it_IT", "1e3");
    nessuno("two signs", "it_IT", "--5");
    nessuno("plus and minus", "it_IT", "+-5");
    nessuno("sign alone", "it_IT", "-");
    nessuno("decimal separator alone", "it_IT", ",");
    nessuno("sign after", "it_IT", "5-");
    nessuno("currency", "it_IT", QStringLiteral("12000 \u20AC"));
    nessuno("parentheses", "it_IT", "(12000)");
    nessuno("one past the largest", "it_IT", "922337203685477,5808");
    nessuno("one past the smallest", "it_IT", "-922337203685477,5809");
    // The value before rounding is half a step above the largest; rounding up takes it out of
    // range, and it must be refused rather than wrap round.
    nessuno("rounds past the largest", "it_IT", "922337203685477,58075");
    nessuno("beyond 64 bits", "it_IT", "99999999999999999999");
    nessuno("en_US comma is no decimal separator", "en_US", "12000,5");
    // The blank accepted as a French separator does not extend to other white space.
    nessuno("fr_FR line break as separator", "fr_FR", "12\n000");
}

void TestNumeroLocale::leggi()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(qint64, tenThousandths);
    QFETCH(bool, rounded);

    const std::optional<Decimale> letto = NumeroLocale(QLocale(locale)).leggi(text);
    QCOMPARE(letto.has_value(), number);
    // A refused text has no value to look into, so the other columns are compared only when there
    // is one.
    if (letto) {
        QCOMPARE(letto->decimillesimi, tenThousandths);
        QCOMPARE(letto->arrotondato, rounded);
    }
}

void TestNumeroLocale::roundTrip_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    // The C locale leaves out group separators by default; clearing its options turns them on, to
    // try both forms.
    QTest::newRow("C grouped") << [] {
        QLocale c = QLocale::c();
        c.setNumberOptions({});
        return c;
    }();
    QTest::newRow("it_IT") << QLocale(QLocale::Italian, QLocale::Italy);
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France);
    // Writing in this locale may use digits other than 0 to 9, and reading has to take them back.
    QTest::newRow("ar_EG native digits") << QLocale(QLocale::Arabic, QLocale::Egypt);
    QTest::newRow("system") << QLocale::system();
}

void TestNumeroLocale::roundTrip()
{
    // Every number a box or result box may show, and a few far beyond.
    QFETCH(QLocale, locale);
    const NumeroLocale numeri(locale);
    // Returns a bool because a check macro inside the lambda would leave only the lambda and let
    // the loop run on.
    auto readsBack = [&](qint64 n) {
        const QString text = numeri.formatta(n);
        const std::optional<Decimale> letto = numeri.leggi(text);
        // Exact means no rounding flag as well as the same value; a whole number has no decimals
        // to lose.
        if (!letto || letto->arrotondato || letto->decimillesimi != n * Decimale::Unita) {
            qWarning() << "does not read back:" << n << text;
            return false;
        }
        return true;
    };
    for (qint64 n = 0; n <= 30000; ++n)
        QVERIFY(readsBack(n));
    // The last two are the largest whole numbers that fit: times 10000 they give
    // 9223372036854770000, and one more would overflow 64 bits.
    for (qint64 n :
         {qint64(1234567), qint64(-1234567), qint64(922337203685477), qint64(-922337203685477)})
        QVERIFY(readsBack(n));
}

// Needs no window or display, so it runs with the core application alone.
QTEST_GUILESS_MAIN(TestNumeroLocale)
#include "test_numero_locale.moc"
