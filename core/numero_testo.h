#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// A whole number as caption text: a blank before zero or a positive value, a
// minus sign before a negative one, then the digits (7 gives " 7").
QString NumeroInTesto(std::int64_t n);

// The number at the start of a text. Blanks, tabs and line feeds are skipped
// wherever they stand; an optional sign, digits and at most one point make the
// number; the first other character ends it. No number at the start reads 0.
// Exponents and hexadecimal forms are not read: "1e3" is 1, "0x10" is 0, as a
// pupil who types letters after digits means only the digits.
// A number beyond the double range reads as the largest finite double of its
// sign, so every caller can compare it safely; one too small to hold reads 0.
double TestoInNumero(QStringView text);
