#include "prefs/control_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

#include "prefs/prefs_access.h"
#include "prefs/prefs_geometry.h"
#include "prefs/readable_length.h"

namespace veyra::prefs {

namespace {

// A widget of the row's kind, with its caption.
QWidget *makeWidget(const Control &row, QWidget *parent) {
    const QString caption = QString::fromUtf8(row.caption);
    QWidget *widget = nullptr;
    switch (row.kind) {
        case Kind::TabFrame:
        case Kind::InnerFrame:
        case Kind::Frame: {
            auto *frame = new QFrame(parent);
            frame->setFrameShape(QFrame::NoFrame);
            widget = frame;
            break;
        }
        case Kind::Panel:
            widget = new QGroupBox(caption, parent);
            break;
        case Kind::TabLabel: {
            auto *label = new QLabel(caption, parent);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            widget = label;
            break;
        }
        case Kind::TabPicture:
        case Kind::TabPictureDown: {
            auto *picture = new QLabel(parent);
            picture->setScaledContents(true);
            picture->setCursor(Qt::PointingHandCursor);
            if (row.kind == Kind::TabPictureDown) {
                // The pressed look lies over the normal picture, which keeps the mouse until release.
                picture->setAttribute(Qt::WA_TransparentForMouseEvents);
                picture->hide();
            }
            widget = picture;
            break;
        }
        case Kind::Label:
        case Kind::LinkLabel: {
            // As on a button, a doubled ampersand stands for one.
            auto *label =
                new ReaderLabel(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")), parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (row.kind == Kind::LinkLabel) {
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
                label->setPalette(palette);
                label->setCursor(Qt::PointingHandCursor);
                label->setFocusPolicy(Qt::StrongFocus);
            }
            widget = label;
            break;
        }
        case Kind::CheckBox:
            widget = new QCheckBox(caption, parent);
            break;
        case Kind::List:
            widget = new QComboBox(parent);
            break;
        case Kind::TextBox:
        case Kind::ReadOnlyBox: {
            auto *box = new QLineEdit(parent);
            box->setReadOnly(row.kind == Kind::ReadOnlyBox);
            if (row.kind == Kind::TextBox) limitToReadableLength(box);
            widget = box;
            break;
        }
        case Kind::Slider: {
            auto *slider = new QSlider(Qt::Horizontal, parent);
            slider->setRange(row.minimum, row.maximum);
            slider->setValue(100);
            slider->setTickInterval(6);
            slider->setTickPosition(QSlider::TicksBelow);
            widget = slider;
            break;
        }
        case Kind::Button:
            widget = new QPushButton(caption, parent);
            break;
        case Kind::TextArea: {
            auto *text = new QPlainTextEdit(parent);
            text->setReadOnly(true);
            text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            text->setContextMenuPolicy(Qt::NoContextMenu);
            widget = text;
            break;
        }
    }
    return widget;
}

// Places the widget where its row says, in twips, with room for its caption in the window's font.
void placeAsDesigned(const Control &row, QWidget *widget, QWidget *parent) {
    const QString caption = QString::fromUtf8(row.caption);
    int left = row.left;
    int width = row.width;
    int height = row.height;
    if (auto *label = qobject_cast<QLabel *>(widget); label && width > 0 && !caption.isEmpty()) {
        // A caption wider than its place in this font grows rather than being cut; a tab's caption
        // stays centred under its picture.
        const int natural = toTwipsX(label->fontMetrics().horizontalAdvance(label->text()) + 4);
        if (natural > width) {
            if (row.kind == Kind::TabLabel) left = qMax(0, left - (natural - width) / 2);
            width = natural;
        }
    }
    if (width == 0) {
        // A label takes the room its text needs: one line if it fits, else wrapped to its container.
        auto *label = qobject_cast<QLabel *>(widget);
        const int room = qMax(300, twipsOf(parent).width() - row.left - 60);
        const int natural = toTwipsX(label->fontMetrics().horizontalAdvance(caption) + 6);
        if (natural <= room) {
            width = natural;
            height = toTwipsY(label->fontMetrics().height() + 2);
        } else {
            label->setWordWrap(true);
            width = room;
            height = toTwipsY(label->heightForWidth(toPixelsX(room)) + 2);
        }
    }
    // A control inside a frame starts at the frame's edge at the least: one that started a pixel
    // outside had that pixel cut off by the frame ("DblClick Command :", the Debug list's top edge
    // on the panel's border). Only the tab frames lie over the window's edge on purpose.
    int top = row.top;
    if (row.parent) {
        left = qMax(0, left);
        top = qMax(0, top);
    }
    place(widget, left, top, width, height);
    // What the table gives it, before any caption was fitted to a font.
    setDesigned(widget, QRect(row.parent ? qMax(0, row.left) : row.left, top, row.width, row.height));
}

}  // namespace

void buildControls(QWidget &window, ControlWidgets &controls, QHash<QWidget *, const Control *> &rows) {
    for (const Control &row : prefs::controls()) {
        QWidget *parent = row.parent ? controls[*row.parent] : &window;
        QWidget *widget = makeWidget(row, parent);
        if (row.id) {
            widget->setObjectName(QString::fromLatin1(row.name));
            controls.set(*row.id, widget);
        }
        rows.insert(widget, &row);
        placeAsDesigned(row, widget, parent);
    }
    for (const Ctl id : {Ctl::chkEnableResizing, Ctl::txtPrefsFontCurrentSize, Ctl::lblCurrentFontsTab})
        controls[id]->hide();
}

}  // namespace veyra::prefs
