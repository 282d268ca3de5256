// veyra-e2e-click-target X Y W H RECORD READY: a plain window at that place that appends "x y" (screen
// coordinates) to RECORD for every mouse press it gets, and creates READY once it is on screen. It lies
// below the planet window, to show which clicks pass through the planet window's transparent parts.
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cstdio>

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

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) {
        std::fprintf(stderr, "usage: veyra-e2e-click-target X Y W H RECORD READY\n");
        return 2;
    }
    ClickTarget target(args.at(5), args.at(6));
    target.setGeometry(args.at(1).toInt(), args.at(2).toInt(), args.at(3).toInt(), args.at(4).toInt());
    target.show();
    return app.exec();
}
