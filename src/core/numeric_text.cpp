#include "core/numeric_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace veyra {

double numericValue(const QString &text) {
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    std::string number;
    if (i < n && text[i] == u'-')
        number += static_cast<char>(text[i++].unicode());
    else if (i < n && text[i] == u'+')
        ++i;  // the conversion below takes no plus sign
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        number += static_cast<char>(text[i++].unicode());
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        number += '.';
        ++i;
        while (i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9') {
            number += static_cast<char>(text[i++].unicode());
            digits = true;
        }
    }
    if (!digits) return 0.0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        std::string exponent = "e";
        int j = i + 1;
        if (j < n && (text[j] == u'-' || text[j] == u'+')) exponent += static_cast<char>(text[j++].unicode());
        bool expDigits = false;
        while (j < n && text[j].unicode() >= u'0' && text[j].unicode() <= u'9') {
            exponent += static_cast<char>(text[j++].unicode());
            expDigits = true;
        }
        if (expDigits) number += exponent;
    }
    // Not strtod: it reads the decimal point of the process's locale, which Qt takes from the
    // environment, so "12.5" would read as 12 under a German or French desktop. The file always uses ".".
    // A number beyond a double's range reads as 0.
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(number.data(), number.data() + number.size(), value);
    return read.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

QString positionText(double value) {
    const float single = static_cast<float>(value);
    if (single == 0.0f) return QStringLiteral(" 0");  // no "-0" for a negative zero
    const QString digits = QString::number(static_cast<double>(single), 'g', 7);
    return single >= 0.0f ? QLatin1Char(' ') + digits : digits;
}

QString shortNumberText(double value) {
    return QString::number(value, 'g', 15);
}

}  // namespace veyra
