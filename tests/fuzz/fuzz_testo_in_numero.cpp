// The reading of a typed answer (TestoInNumero) against a small reference of
// the same rules, and NumeroInTesto read back.

#include "core/numero_testo.h"
#include "fuzz_support.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Blanks, tabs and line feeds are skipped wherever they stand; an optional
// sign, then digits with at most one point; the first other character ends
// the number; no digit at all reads 0. Beyond the double range: the largest
// double of the sign.
double reference(const QString &text)
{
    std::string number;
    bool sign = false, point = false, digit = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ' ' || u == '\t' || u == '\n')
            continue;
        if ((u == '+' || u == '-') && !sign && !point && !digit) {
            sign = true;
            number += char(u);
        } else if (u >= '0' && u <= '9') {
            sign = digit = true;
            number += char(u);
        } else if (u == '.' && !point) {
            sign = point = true;
            number += '.';
        } else {
            break;
        }
    }
    if (!digit)
        return 0.0;
    // strtod reads the same form in the C locale, which a fuzzer has.
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    if (std::isinf(value))
        return std::copysign(DBL_MAX, value);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const double got = TestoInNumero(text);
    const double expected = reference(text);
    FUZZ_CHECK(got == expected || (got == 0 && expected == 0), "\"%s\": %.17g, reference %.17g",
               qPrintable(text.left(200)), got, expected);

    // What the screens write reads back as the same number.
    if (size >= 8) {
        std::int64_t n = 0;
        std::memcpy(&n, data, sizeof n);
        const double back = TestoInNumero(NumeroInTesto(n));
        FUZZ_CHECK(back == static_cast<double>(n), "%lld read back as %.17g",
                   static_cast<long long>(n), back);
    }

    checkLinearTime(text, [](const QString &t) { (void)TestoInNumero(t); });
    return 0;
}
