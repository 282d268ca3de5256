#include "prefs/tooltip_text.h"

#include <QStringList>

#include "core/error_report.h"

namespace veyra {
namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// Walks the line with an offset instead of cutting copies off its front, so a text of any length is
// wrapped in one pass.
QString wrapLine(const QString &line, int width) {
    QString out;
    qsizetype start = 0;
    do {
        // The last blank within the first width + 1 characters of what is left.
        const qsizetype lastAllowed = start + width;
        const qsizetype blank = line.lastIndexOf(QLatin1Char(' '), lastAllowed);
        if (blank >= start) {
            out += QStringView(line).mid(start, blank - start);
            start = blank + 1;
        } else {
            out += QStringView(line).mid(start, width);
            start += width;
        }
        out += kLineBreak;
    } while (line.size() - start > width);
    out += QStringView(line).mid(start);
    return out;
}

}  // namespace

void formatTooltipText(QString &text, int &wrapWidth) {
    trappedVoid(procedures::modTooltips::FormatTooltipText, [&] {
        if (wrapWidth == 0) return;
        if (wrapWidth < 40) wrapWidth = 40;
        if (text.size() <= wrapWidth) return;
        QStringList lines = text.split(kLineBreak);
        for (QString &line : lines)
            if (line.size() > wrapWidth) line = wrapLine(line, wrapWidth);
        text = lines.join(kLineBreak);
    });
}

}  // namespace veyra
