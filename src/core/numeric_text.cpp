#include "core/numeric_text.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace veyra {

double numericValue(const QString &text) {
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    std::string number;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) number += static_cast<char>(text[i++].unicode());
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
    const double value = std::strtod(number.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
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
