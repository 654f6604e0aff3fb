// The associative board's numbers in a locale: NumeroLocale's reading against
// a small reference of the same rules, its format against a plain grouping by
// threes, and what it formats read back to the same value.

#include "core/associative/numero_locale.h"
#include "fuzz_support.h"

#include <QList>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// The first byte of an input picks one of these by its value modulo 6: byte 8 gives 8 % 6 = 2,
// German in Germany. Reordering or extending the list therefore changes which locale a saved input
// runs in. The C locale is the one that omits group separators by default.
const std::array<QLocale, 6> &locales()
{
    static const std::array<QLocale, 6> all = {
        QLocale(QLocale::Italian, QLocale::Italy),
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::German, QLocale::Switzerland),
        QLocale::c(),
    };
    return all;
}

// The ordinary, no-break, narrow no-break and thin spaces; wholePart lets one stand for another
// when the locale groups by a blank.
bool blank(QChar c)
{
    return c == u' ' || c == u'\u00A0' || c == u'\u202F' || c == u'\u2009';
}

// QChar::isDigit would also accept digits of other scripts, which this reference refuses.
bool ascii(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The whole part: ASCII digits, either plain or grouped as the locale writes
// them (one to three digits, then groups of three after each separator). A
// blank of any width stands for a blank separator, an apostrophe for a
// typographic one.
std::optional<std::uint64_t> wholePart(QStringView text, const QLocale &locale)
{
    const QString separator = locale.groupSeparator();
    // A separator that is not exactly one UTF-16 unit leaves sep null; isSeparator then refuses
    // everything, and just plain digits pass.
    const QChar sep = separator.size() == 1 ? separator.front() : QChar();
    auto isSeparator = [&](QChar c) {
        if (sep.isNull())
            return false;
        if (c == sep)
            return true;
        return (blank(sep) && blank(c)) || (sep == u'\u2019' && c == u'\'');
    };
    // Digits counted per group: "12.345" in Italian gives {2, 3}, and two separators in a row
    // leave a 0 that the check below refuses.
    QList<int> groups{0};
    for (const QChar c : text) {
        if (ascii(c))
            ++groups.back();
        else if (isSeparator(c))
            groups.append(0);
        else
            return std::nullopt;
    }
    if (groups.front() == 0)
        return std::nullopt;
    // {1, 3} passes, {4, 3} and {1, 2} do not; a single group may have any length.
    if (groups.size() > 1) {
        if (groups.front() > 3)
            return std::nullopt;
        for (qsizetype i = 1; i < groups.size(); ++i) {
            if (groups[i] != 3)
                return std::nullopt;
        }
    }
    std::uint64_t value = 0;
    for (const QChar c : text) {
        if (!ascii(c))
            continue;
        const unsigned digit = c.unicode() - u'0';
        // Tested before multiplying, since the product could wrap. At the top, 1844674407370955161
        // may still take a 5 but not a 6.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Blanks and line breaks around; an optional sign; a whole part and/or a
// decimal part after the locale's decimal separator; four places kept, the
// fifth rounding half away from zero; beyond the signed 64-bit count of
// ten-thousandths, no number.
std::optional<Decimale> reference(QString text, const QLocale &locale)
{
    while (!text.isEmpty() && text.front().isSpace())
        text.remove(0, 1);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    bool negative = false;
    // One sign at most comes off: in "--5" the second minus stays and wholePart refuses it.
    for (const QString &minus :
         {locale.negativeSign(), QStringLiteral("-"), QStringLiteral("\u2212")}) {
        if (!minus.isEmpty() && text.startsWith(minus) && !negative) {
            text.remove(0, minus.size());
            negative = true;
        }
    }
    if (!negative) {
        for (const QString &plus : {locale.positiveSign(), QStringLiteral("+")}) {
            if (!plus.isEmpty() && text.startsWith(plus)) {
                text.remove(0, plus.size());
                break;
            }
        }
    }
    const QString point = locale.decimalPoint();
    const qsizetype at = text.indexOf(point);
    const QString whole = at < 0 ? text : text.left(at);
    const QString decimals = at < 0 ? QString() : text.mid(at + point.size());
    // A bare sign, a bare point or nothing is no number, while "5," and ",5" both are in Italian.
    if (whole.isEmpty() && decimals.isEmpty())
        return std::nullopt;

    std::uint64_t integer = 0;
    if (!whole.isEmpty()) {
        const auto w = wholePart(whole, locale);
        if (!w)
            return std::nullopt;
        integer = *w;
    }
    std::uint64_t fraction = 0;
    bool rounded = false, up = false;
    for (qsizetype i = 0; i < decimals.size(); ++i) {
        if (!ascii(decimals[i]))
            return std::nullopt;
        const unsigned digit = decimals[i].unicode() - u'0';
        if (i < 4)
            fraction = fraction * 10 + digit;
        else {
            // The fifth decimal alone decides: "0,12345" becomes 1235 ten-thousandths, "0,123449"
            // stays 1234. A nonzero digit dropped sets rounded, so "0,12340" is still exact.
            up = up || (i == 4 && digit >= 5);
            rounded = rounded || digit != 0;
        }
    }
    // Missing places count as zeros: "2,5" has read 5 here and needs 5000.
    for (qsizetype i = decimals.size(); i < 4; ++i)
        fraction *= 10;

    // In 128 bits nothing overflows on the way.
    __extension__ using U128 = unsigned __int128;
    const U128 magnitude = static_cast<U128>(integer) * 10000 + fraction + (up ? 1 : 0);
    // The negative side reaches one further, 2^63 against 2^63 - 1.
    const U128 limit =
        static_cast<U128>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    const auto bits = static_cast<std::uint64_t>(magnitude);
    // Negated as unsigned, because a magnitude of 2^63 has no positive signed counterpart.
    return Decimale{static_cast<std::int64_t>(negative ? ~bits + 1 : bits), rounded};
}

// "##,##0": the digits grouped by threes from the right.
QString referenceFormat(std::int64_t n, const QLocale &locale)
{
    const bool negative = n < 0;
    // The same unsigned negation, so the lowest 64-bit value keeps its magnitude.
    std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
    const QString separator = locale.numberOptions().testFlag(QLocale::OmitGroupSeparator)
                                  ? QString()
                                  : locale.groupSeparator();
    QString digits;
    int count = 0;
    // A do loop, so that 0 still writes one digit. The separator goes in just before a further
    // digit: 123 stays "123" and 1234 becomes "1.234" in Italian.
    do {
        if (count > 0 && count % 3 == 0)
            digits.prepend(separator);
        digits.prepend(QChar(u'0' + static_cast<char16_t>(magnitude % 10)));
        magnitude /= 10;
        ++count;
    } while (magnitude > 0);
    return negative ? locale.negativeSign() + digits : digits;
}

// Two refusals agree; two numbers agree when value and rounding flag both match.
bool same(const std::optional<Decimale> &a, const std::optional<Decimale> &b)
{
    if (!a || !b)
        return !a && !b;
    return a->decimillesimi == b->decimillesimi && a->arrotondato == b->arrotondato;
}

QString show(const std::optional<Decimale> &d)
{
    return d ? QStringLiteral("%1%2").arg(d->decimillesimi).arg(d->arrotondato ? " (rounded)" : "")
             : QStringLiteral("no number");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // One byte is the locale choice, so a one-byte input tests the empty text.
    if (size < 1)
        return 0;
    const QLocale &locale = locales()[data[0] % locales().size()];
    const NumeroLocale numeri(locale);
    // Invalid UTF-8 turns into U+FFFD, so arbitrary bytes still give a text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1),
                                           static_cast<qsizetype>(size - 1));

    const auto got = numeri.leggi(text);
    const auto expected = reference(text, locale);
    FUZZ_CHECK(same(got, expected), "%s \"%s\": %s, reference %s", qPrintable(locale.name()),
               qPrintable(text.left(200)), qPrintable(show(got)), qPrintable(show(expected)));

    // The number takes the eight bytes after the locale byte, the same ones the text starts with;
    // memcpy reads them at any alignment.
    if (size >= 9) {
        std::int64_t n = 0;
        std::memcpy(&n, data + 1, sizeof n);
        const QString shown = numeri.formatta(n);
        FUZZ_CHECK(shown == referenceFormat(n, locale), "%s %lld formatted \"%s\"",
                   qPrintable(locale.name()), static_cast<long long>(n), qPrintable(shown));
        const auto back = numeri.leggi(shown);
        // formatta takes whole numbers and leggi returns ten-thousandths, so a shown number reads
        // back when n times Unita fits in 64 bits. Outside that range leggi must refuse, and the
        // conditional below leaves the product, which would overflow, unevaluated.
        const bool fits = n <= std::numeric_limits<std::int64_t>::max() / Decimale::Unita
                          && n >= std::numeric_limits<std::int64_t>::min() / Decimale::Unita;
        FUZZ_CHECK(fits ? back && back->decimillesimi == n * Decimale::Unita && !back->arrotondato
                        : !back,
                   "%s \"%s\" read back as %s", qPrintable(locale.name()), qPrintable(shown),
                   qPrintable(show(back)));
    }

    checkLinearTime(text, [&](const QString &t) { (void)numeri.leggi(t); });
    return 0;
}
