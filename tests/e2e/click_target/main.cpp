// veyra-e2e-click-target X Y W H RECORD READY [desktop]: a plain window at that place that appends "x y"
// (screen coordinates) to RECORD for every mouse press it gets, and creates READY once it is on screen. It
// lies below the planet window, to show which clicks pass through the planet window's transparent parts.
// With "desktop" it is a window of the desktop's own kind, as a file manager's desktop icons are.
#include <xcb/xcb.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class ClickTarget : public QWidget {
public:
    ClickTarget(QString record, QString ready) : m_record(std::move(record)), m_ready(std::move(ready)) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setWindowTitle(QStringLiteral("click target"));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x80, 0x20, 0x20));
        if (!m_shown) {
            m_shown = true;
            QFile ready(m_ready);
            if (ready.open(QIODevice::WriteOnly)) ready.write("shown\n");
        }
    }

    void mousePressEvent(QMouseEvent *event) override {
        QFile record(m_record);
        if (!record.open(QIODevice::WriteOnly | QIODevice::Append)) return;
        const QPoint at = event->globalPosition().toPoint();
        record.write(QStringLiteral("%1 %2\n").arg(at.x()).arg(at.y()).toUtf8());
    }

private:
    QString m_record;
    QString m_ready;
    bool m_shown = false;
};

xcb_atom_t atom(xcb_connection_t *connection, const char *name) {
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    free(reply);
    return result;
}

void setDesktopKind(xcb_connection_t *connection, xcb_window_t window) {
    const xcb_atom_t kind = atom(connection, "_NET_WM_WINDOW_TYPE_DESKTOP");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &kind);
    xcb_flush(connection);
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7 && !(args.size() == 8 && args.at(7) == QLatin1String("desktop"))) {
        std::fprintf(stderr, "usage: veyra-e2e-click-target X Y W H RECORD READY [desktop]\n");
        return 2;
    }
    ClickTarget target(args.at(5), args.at(6));
    target.setGeometry(args.at(1).toInt(), args.at(2).toInt(), args.at(3).toInt(), args.at(4).toInt());
    if (args.size() == 8) {
        // The kind goes with the window as it is first shown; window managers read it then.
        auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
        if (!x11) return 3;
        const auto window = static_cast<xcb_window_t>(target.winId());
        xcb_connection_t *connection = x11->connection();
        setDesktopKind(connection, window);
    }
    target.show();
    return app.exec();
}
