#include "prefs/prefs_fit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVariant>
#include <optional>

#include "prefs/prefs_controls.h"
#include "prefs/prefs_geometry.h"

namespace veyra {
namespace {

// The smallest size a caption is drawn in, in points, where even the largest window the screen holds
// has no room for it at its own size.
constexpr double kSmallestPoints = 4.0;
constexpr double kShrinkStep = 0.5;
// The size a caption's font had before it was shrunk, and the size it was shrunk to.
constexpr const char *kFittedFrom = "fittedFromPoints";
constexpr const char *kFittedTo = "fittedToPoints";
// The twips a control was moved down, and a frame grown, to give a long note above it its room.
constexpr const char *kPushedDown = "pushedDownTwips";
constexpr const char *kGrownBy = "grownByTwips";

QString plainCaption(const QString &text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        plain.append(text[i]);
    }
    return plain;
}

// A caption ends in " :" before its control; wrapped, the blank would let the colon go alone onto a
// line of its own. A no-break space keeps it with its word, and reads the same.
QString colonKeptWithItsWord(const QString &text) {
    return QString(text).replace(QStringLiteral(" :"), QStringLiteral("\u00A0:"));
}

bool isTabCaption(const QWidget *widget) {
    const auto *row = prefs::findControl(widget->objectName());
    return row && row->kind == prefs::Kind::TabLabel;
}

// The two dots between the version numbers lie over the numbers by design; they are no caption and take
// no room from one.
bool isDecoration(const QWidget *widget) {
    return widget->objectName() == QLatin1String("lblDotDot");
}

// The asterisk line and the corner-resize box share a place and never show together.
bool shareAPlace(const QWidget *a, const QWidget *b) {
    const QString x = a->objectName(), y = b->objectName();
    return (x == QLatin1String("lblAsterix") && y == QLatin1String("chkEnableResizing")) ||
           (y == QLatin1String("lblAsterix") && x == QLatin1String("chkEnableResizing"));
}

QString captionText(const QWidget *widget) {
    if (const auto *label = qobject_cast<const QLabel *>(widget)) return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return plainCaption(button->text());
    return QString();
}

bool isCaption(const QWidget *widget) {
    return (qobject_cast<const QLabel *>(widget) || qobject_cast<const QCheckBox *>(widget) ||
            qobject_cast<const QPushButton *>(widget)) &&
           !captionText(widget).trimmed().isEmpty() && !isDecoration(widget);
}

// The size the caption needs on one line.
QSize oneLine(const QWidget *widget) {
    const QFontMetrics metrics = widget->fontMetrics();
    const int text = metrics.horizontalAdvance(captionText(widget));
    if (qobject_cast<const QCheckBox *>(widget)) {
        const QSize hint = widget->sizeHint();
        return {hint.width(), metrics.height()};
    }
    if (qobject_cast<const QPushButton *>(widget)) return {text + 8, metrics.height() + 2};
    return {text + 4, metrics.height()};
}

QList<QWidget *> neighbours(const QWidget *widget) {
    QList<QWidget *> list;
    if (!widget->parentWidget()) return list;
    for (QObject *child : widget->parentWidget()->children()) {
        auto *other = qobject_cast<QWidget *>(child);
        if (!other || other == widget || other->isWindow() || isDecoration(other) ||
            shareAPlace(widget, other))
            continue;
        list.append(other);
    }
    return list;
}

// A label the table leaves to take the room its text needs: it may run on to whatever is beside it, so
// the room of a caption above it ends where it starts, however short it is drawn now.
bool flows(const QWidget *widget) {
    const QVariant designed = widget->property("designed");
    return qobject_cast<const QLabel *>(widget) && designed.isValid() && designed.toRect().width() == 0 &&
           !captionText(widget).trimmed().isEmpty();
}

// The room to the right of left, for a caption whose lines span top to bottom: up to the first
// neighbour that starts right of it on those lines, or the container's edge. A caption from the line
// above that only grazes the first line (by less than half a line) lies above, not beside.
int rightLimit(const QWidget *widget, int left, int top, int bottom) {
    const int graze = oneLine(widget).height() / 2;
    int limit = widget->parentWidget()->width();
    for (const QWidget *other : neighbours(widget)) {
        const QRect g = other->geometry();
        const int reaches = g.top() < top && isCaption(other) ? top + graze : top;
        if (g.left() > left && g.top() < bottom && g.bottom() >= reaches) limit = qMin(limit, g.left());
    }
    return limit;
}

// The room below top, for a caption spanning left to right: up to the first neighbour that starts below
// its top within those columns, or the container's edge.
int bottomLimit(const QWidget *widget, int left, int right, int top) {
    int limit = widget->parentWidget()->height();
    for (const QWidget *other : neighbours(widget)) {
        const QRect g = other->geometry();
        const int otherRight =
            flows(other) ? rightLimit(other, g.left(), g.top(), g.bottom() + 1) : g.right();
        if (g.top() > top && g.left() < right && otherRight >= left) limit = qMin(limit, g.top());
    }
    return limit;
}

// One try at the caption's present font: a place where it shows whole, if there is one.
std::optional<QRect> placeFor(QWidget *widget) {
    const QRect now = widget->geometry();
    const QRect designed = prefs::designedPixels(widget);
    const QSize line = oneLine(widget);
    const int top = now.top();

    if (isTabCaption(widget)) {
        // Centred under the tab's picture, within the tab.
        const QWidget *tab = widget->parentWidget();
        const int width = qMax(designed.width(), line.width());
        const int height = qMax(designed.height(), line.height());
        if (width > tab->width() || top + height > tab->height()) return std::nullopt;
        const int centre = designed.left() + designed.width() / 2;
        const int left = qBound(0, centre - width / 2, tab->width() - width);
        return QRect(left, top, width, height);
    }

    const int left = now.left();
    const bool buttonLike = qobject_cast<QPushButton *>(widget) != nullptr;
    if (buttonLike) {
        // A button keeps its size; its caption fits inside it or not at all.
        if (line.width() <= now.width() && line.height() <= now.height()) return now;
        return std::nullopt;
    }
    const int designedWidth = designed.width() > 0 ? designed.width() : 0;
    const int designedHeight = designed.height() > 0 ? designed.height() : 0;
    const int width = qMax(designedWidth, line.width());
    const int height = qMax(designedHeight, line.height());
    const int right = rightLimit(widget, left, top, top + height);
    if (left + line.width() <= right) {
        const int shownWidth = qMin(width, right - left);
        const int bottom = bottomLimit(widget, left, left + shownWidth, top);
        if (top + line.height() <= bottom) return QRect(left, top, shownWidth, qMin(height, bottom - top));
    }
    auto *label = qobject_cast<QLabel *>(widget);
    if (!label) return std::nullopt;
    // A label wraps in the room to its right, as long as the lines stay clear of what lies below.
    if (label->text().contains(QStringLiteral(" :"))) label->setText(colonKeptWithItsWord(label->text()));
    int roomRight = right;
    for (int pass = 0; pass < 2; ++pass) {
        const int roomWidth = roomRight - left;
        if (roomWidth <= 0) return std::nullopt;
        const bool wrapped = label->wordWrap();
        label->setWordWrap(true);
        const int wrappedHeight = label->heightForWidth(roomWidth);
        label->setWordWrap(wrapped);
        // A word longer than the whole line is cut whatever the height.
        const QFontMetrics metrics = label->fontMetrics();
        for (const QString &word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (metrics.horizontalAdvance(word) > roomWidth) return std::nullopt;
        const int narrower = rightLimit(widget, left, top, top + wrappedHeight);
        if (narrower < roomRight) {
            roomRight = narrower;
            continue;
        }
        const int bottom = bottomLimit(widget, left, roomRight, top);
        if (top + wrappedHeight > bottom) return std::nullopt;
        label->setWordWrap(true);
        return QRect(left, top, roomWidth, wrappedHeight);
    }
    return std::nullopt;
}

// Back to the size the caption was given and to the least room it takes: its place in the table, or one
// line's height where the table leaves its size to the text. Every caption starts from there, so none
// is fitted around another's room from an earlier font.
void startAfresh(QWidget *widget) {
    QFont font = widget->font();
    // A caption shrunk before starts again from the size it was given, unless it was given another
    // font since.
    if (widget->property(kFittedTo).isValid() &&
        widget->property(kFittedTo).toDouble() == font.pointSizeF()) {
        font.setPointSizeF(widget->property(kFittedFrom).toDouble());
        widget->setFont(font);
    }
    widget->setProperty(kFittedTo, QVariant());
    if (qobject_cast<QPushButton *>(widget) || isTabCaption(widget)) return;
    const QRect designed = prefs::designedPixels(widget);
    const QRect now = widget->geometry();
    prefs::placeInPixels(widget, QRect(now.left(), now.top(), designed.width() > 0 ? designed.width() : 1,
                                       designed.height() > 0 ? designed.height() : oneLine(widget).height()));
}

// A long note the table leaves to take the room its text needs gets it in full: where its lines wrapped
// in the room to its right run past what lies below, that moves down, and its frame and the frames round
// it grow as much. Drawn smaller instead, the note would be unreadable at any size.
bool makeRoomBelow(QWidget *widget) {
    auto *label = qobject_cast<QLabel *>(widget);
    if (!label || !flows(widget)) return false;
    const QRect now = widget->geometry();
    const int left = now.left();
    const int top = now.top();
    const int right = rightLimit(widget, left, top, top + oneLine(widget).height());
    const int width = right - left;
    if (width <= 0) return false;
    const QFontMetrics metrics = label->fontMetrics();
    for (const QString &word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > width) return false;
    label->setWordWrap(true);
    const int height = label->heightForWidth(width);
    // What lies below the note where it is drawn now: a short caption beside its lines (a unit after a
    // box) is no row below it.
    int bottom = widget->parentWidget()->height();
    for (const QWidget *other : neighbours(widget)) {
        const QRect g = other->geometry();
        if (g.top() > top && g.left() < right && g.right() >= left) bottom = qMin(bottom, g.top());
    }
    const int shortfall = top + height - bottom;
    if (shortfall > 0) {
        const int twips = prefs::toTwipsY(shortfall);
        // Whole rows move: a box moves with the caption beside it that starts a little lower.
        for (QWidget *other : neighbours(widget)) {
            const QRect g = other->geometry();
            if (g.top() <= top || g.bottom() < bottom) continue;
            prefs::placeInPixels(other, g.translated(0, shortfall));
            other->setProperty(kPushedDown, other->property(kPushedDown).toInt() + twips);
        }
        for (QWidget *frame = widget->parentWidget(); frame && !frame->isWindow();
             frame = frame->parentWidget()) {
            if (!prefs::isPlaced(frame)) break;
            QRect grown = frame->geometry();
            grown.setHeight(grown.height() + shortfall);
            prefs::placeInPixels(frame, grown);
            frame->setProperty(kGrownBy, frame->property(kGrownBy).toInt() + twips);
        }
    }
    prefs::placeInPixels(widget, QRect(left, top, width, height));
    return true;
}

// Every control moved down and every frame grown for a note back where the table put it, so that a
// note is given room for the font it has now, not for an earlier one.
void takeBackRoomGiven(QWidget &window) {
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (widget->window() != &window) continue;
        if (const int pushed = widget->property(kPushedDown).toInt()) {
            QRect twips = prefs::twipsOf(widget);
            twips.translate(0, -pushed);
            prefs::setTwipsOf(widget, twips);
        }
        if (const int grown = widget->property(kGrownBy).toInt()) {
            QRect twips = prefs::twipsOf(widget);
            twips.setHeight(twips.height() - grown);
            prefs::setTwipsOf(widget, twips);
        }
        widget->setProperty(kPushedDown, QVariant());
        widget->setProperty(kGrownBy, QVariant());
    }
}

// Whether the caption found room. Only a window that can grow no further on its screen lets a caption
// shrink below its font to find some.
bool fitCaption(QWidget *widget, bool mayShrink) {
    QFont font = widget->font();
    const double given = font.pointSizeF();
    bool fits = false;
    for (;;) {
        if (const std::optional<QRect> place = placeFor(widget)) {
            prefs::placeInPixels(widget, *place);
            fits = true;
            break;
        }
        if (font.pointSizeF() == given && makeRoomBelow(widget)) {
            fits = true;
            break;
        }
        if (!mayShrink || font.pointSizeF() <= kSmallestPoints) break;
        font.setPointSizeF(qMax(kSmallestPoints, font.pointSizeF() - kShrinkStep));
        widget->setFont(font);
    }
    if (font.pointSizeF() != given) {
        widget->setProperty(kFittedFrom, given);
        widget->setProperty(kFittedTo, font.pointSizeF());
    }
    return fits;
}

int fitOnce(QWidget &window, bool mayShrink) {
    QList<QWidget *> captions;
    for (QWidget *widget : window.findChildren<QWidget *>())
        if (isCaption(widget) && widget->window() == &window) captions.append(widget);
    for (QWidget *widget : captions) startAfresh(widget);
    int unfitted = 0;
    for (QWidget *widget : captions)
        if (!fitCaption(widget, mayShrink)) ++unfitted;
    return unfitted;
}

}  // namespace

int roomGivenBelow(const QWidget &frame) {
    return frame.property(kGrownBy).toInt();
}

void growAndFitCaptions(QWidget &window, double growth) {
    prefs::setLayoutGrowth(growth);
    takeBackRoomGiven(window);
    prefs::replaceAll(window);
    // A caption that finds no room in the grown layout is one the table gives too little room for in a
    // face wider than the designed one, or one the screen has no room for: it is drawn smaller.
    if (fitOnce(window, false) > 0) fitOnce(window, true);
}

}  // namespace veyra
