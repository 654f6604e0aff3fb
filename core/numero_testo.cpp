#include "core/numero_testo.h"

#include <charconv>
#include <limits>
#include <string>
#ifndef __cpp_lib_to_chars
#include <cerrno>
#include <cstdlib>
#endif

QString NumeroInTesto(std::int64_t n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

namespace {

bool isSkipped(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

double TestoInNumero(QStringView text)
{
    // Gather the number's characters in one pass, dropping what is skipped,
    // then convert them without the C library's locale.
    std::string digits;
    bool negative = false;
    bool seenSign = false;
    bool seenPoint = false;
    bool seenDigit = false;
    bool nonZeroBeforePoint = false;

    for (const QChar c : text) {
        if (isSkipped(c))
            continue;
        if (!seenSign && !seenDigit && !seenPoint && (c == u'+' || c == u'-')) {
            seenSign = true;
            negative = c == u'-';
        } else if (isDigit(c)) {
            seenSign = true;
            seenDigit = true;
            if (!seenPoint && c != u'0')
                nonZeroBeforePoint = true;
            digits.push_back(static_cast<char>(c.unicode()));
        } else if (c == u'.' && !seenPoint) {
            seenSign = true;
            seenPoint = true;
            digits.push_back('.');
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0.0;

    double value = 0.0;
#ifdef __cpp_lib_to_chars
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                              std::chars_format::fixed);
    const bool outOfRange = error == std::errc::result_out_of_range;
#else
    // The browser's C++ library reads no floating point with from_chars. Its C
    // library (musl) reads a point as the decimal point in every locale.
    errno = 0;
    value = std::strtod(digits.c_str(), nullptr);
    const bool outOfRange = errno == ERANGE;
#endif
    if (outOfRange)
        value = nonZeroBeforePoint ? std::numeric_limits<double>::max() : 0.0;
    return negative ? -value : value;
}
