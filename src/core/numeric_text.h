#pragma once
// The two conversions between settings text and numbers.
#include <QString>

namespace veyra {

// Lenient reading of a setting: leading blanks skipped, the number at the start of the text with "."
// as the decimal point (sign, digits, fraction, exponent), 0 when the text has no leading number.
double numericValue(const QString &text);

// The text a window position is stored as: one leading blank before a non-negative number, the minus
// sign before a negative one, up to seven significant digits (312 gives " 312", -5 gives "-5").
QString positionText(double value);

// The shortest text of a double with up to 15 significant digits and no leading blank (52 for 0.52*100).
QString shortNumberText(double value);

}  // namespace veyra
