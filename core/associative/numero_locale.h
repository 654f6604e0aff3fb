#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// A fixed-point decimal with four places: a signed count of ten-thousandths.
struct Decimale
{
    std::int64_t decimillesimi = 0;
    // Digits beyond the fourth place were not all zero and were rounded away:
    // the text meant a value this type cannot hold exactly.
    bool arrotondato = false;

    static constexpr std::int64_t Unita = 10000;
};

// Numbers as the pupil reads and writes them in a locale: the boxes' format
// "##,##0" and the reading of typed or shown text as a Decimale.
class NumeroLocale
{
public:
    explicit NumeroLocale(const QLocale &locale = QLocale());

    const QLocale &locale() const { return m_locale; }

    // The whole number with its digits grouped by threes as the locale groups
    // them, no decimals. A locale that asks for no grouping (C) gets none.
    QString formatta(std::int64_t n) const;

    // Reads a whole text as one number: an optional sign, digits with or
    // without the locale's grouping separators, an optional decimal part after
    // the locale's decimal separator, and blanks or line breaks only around it.
    // Nothing else is a number: no exponents, currency signs or parentheses, and
    // a line break inside the digits splits them. Digits beyond the fourth
    // decimal place are rounded half away from zero. Returns nothing for text
    // that holds no number or a value beyond the fixed-point range.
    std::optional<Decimale> leggi(QStringView testo) const;

private:
    QLocale m_locale;
    // The same locale, reading grouping separators whatever its options say.
    QLocale m_lettura;
};
