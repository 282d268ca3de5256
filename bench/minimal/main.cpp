// The benchmark's baseline: the least a Qt program needs to do to show the planet picture as the widget
// shows it. One frameless, per-pixel translucent 1200 x 1200 window, the same picture file scaled once
// to the same on-screen rectangle, and the same first-frame marker, so that start-up, memory and idle
// cost can be compared with the program like for like.
//
// veyra-bench-minimal [--rect X,Y,W,H]   (the picture's rectangle in window pixels; default 4,7,143,143,
//                                          where the widget draws it at its default size of 25 %)
//                     [--ticks MS,MS,...]  (timers that do nothing, at these intervals: what waking up on
//                                          the program's timers costs a Qt program that does nothing else)
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kWindowSize = 1200;

class PictureWindow : public QWidget {
public:
    PictureWindow(QImage picture, QPoint at) : m_picture(std::move(picture)), m_at(at) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
        setWindowFlags(Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::Tool);
        resize(kWindowSize, kWindowSize);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.drawImage(m_at, m_picture);
        painter.end();
        if (!m_reported) {
            m_reported = true;
            reportFirstFrame();
        }
    }

private:
    static void reportFirstFrame() {
        const QString marker = qEnvironmentVariable("VEYRA_FIRST_FRAME_MARKER");
        if (marker.isEmpty()) return;
        QFile file(marker);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write("minimal\n");
    }

    QImage m_picture;
    QPoint m_at;
    bool m_reported = false;
};

QRect pictureRect(const QStringList &arguments) {
    QRect rect(4, 7, 143, 143);
    const qsizetype at = arguments.indexOf(QStringLiteral("--rect"));
    if (at < 0 || at + 1 >= arguments.size()) return rect;
    const QStringList parts = arguments.at(at + 1).split(QLatin1Char(','));
    if (parts.size() != 4) return rect;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).toInt(&ok);
        if (!ok) return rect;
    }
    if (values[2] < 1 || values[3] < 1) return rect;
    return QRect(values[0], values[1], values[2], values[3]);
}

QList<int> tickIntervals(const QStringList &arguments) {
    QList<int> intervals;
    const qsizetype at = arguments.indexOf(QStringLiteral("--ticks"));
    if (at < 0 || at + 1 >= arguments.size()) return intervals;
    for (const QString &part : arguments.at(at + 1).split(QLatin1Char(','))) {
        bool ok = false;
        const int ms = part.toInt(&ok);
        if (ok && ms > 0) intervals.append(ms);
    }
    return intervals;
}

// Only the scaled copy is kept; the full-size picture is gone before the window shows.
QImage loadScaled(const QString &path, QSize size) {
    const QImage original(path);
    if (original.isNull()) return QImage();
    return original.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QRect rect = pictureRect(QApplication::arguments());
    const QString path = QApplication::applicationDirPath() + QStringLiteral("/resources/images/Veyra.png");
    QImage picture = loadScaled(path, rect.size());
    if (picture.isNull()) {
        std::fprintf(stderr, "veyra-bench-minimal: cannot read %s\n", qPrintable(path));
        return 1;
    }
    PictureWindow window(std::move(picture), rect.topLeft());
    window.show();
    // Coarse, as the program's own timers of a second or more are.
    std::vector<std::unique_ptr<QTimer>> timers;
    int ticks = 0;
    for (int ms : tickIntervals(QApplication::arguments())) {
        auto timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::CoarseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, [&ticks] { ++ticks; });
        timer->start(ms);
        timers.push_back(std::move(timer));
    }
    return QApplication::exec();
}
