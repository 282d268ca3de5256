// At two device pixels a point (QT_SCALE_FACTOR=2) the planet is drawn from a copy scaled to the device
// pixels, so it is as sharp as at one pixel a point: the same picture, 285 pixels across on screen in
// both runs, shows as much detail from edge to edge.
#include <QTest>

#include "e2e/e2e_harness.h"

using namespace veyra::e2e;

namespace {

const QPoint kWindowAt(20, 20);

// Mean of the absolute differences between neighbouring pixels' brightness inside the box: a picture
// blown up from one of half the size has softer edges and scores clearly lower.
double edgeSharpness(const QImage &shot, const QRect &box) {
    const QImage grey = shot.copy(box).convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    qint64 count = 0;
    for (int y = 0; y + 1 < grey.height(); ++y) {
        const uchar *row = grey.constScanLine(y);
        const uchar *below = grey.constScanLine(y + 1);
        for (int x = 0; x + 1 < grey.width(); ++x) {
            sum += qAbs(row[x + 1] - row[x]) + qAbs(below[x] - row[x]);
            count += 2;
        }
    }
    return count ? sum / static_cast<double>(count) : 0;
}

}  // namespace

class E2eScaleTest : public QObject {
    Q_OBJECT

    Desktop m_desktop;

    // The planet as painted by a fresh run at that scale factor ("" for none), with the zoom.
    QImage paintedPlanet(const QString &scaleFactor, double gaugeSize, QString *failure) {
        Desktop &desktop = m_desktop;
        if (!desktop.newRun()) {
            *failure = desktop.error();
            return QImage();
        }
        if (!scaleFactor.isEmpty())
            desktop.setEnvironmentValue(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
        desktop.writeSettings(quietSettings(kWindowAt) << QStringLiteral("gaugeSize=%1").arg(gaugeSize));
        if (!desktop.startPlanet()) {
            *failure = desktop.error();
            return QImage();
        }
        const QRect screen(QPoint(0, 0), desktop.screenSize());
        QImage shot;
        QRect box;
        // The compositor may show a frame later than the program painted it.
        waitUntil([&] {
            shot = desktop.screenshot();
            box = desktop.paintedBox(shot, screen);
            return box.width() >= 250;
        });
        if (box.width() < 250) {
            *failure =
                desktop.explain(QStringLiteral("painted box %1x%2").arg(box.width()).arg(box.height()));
            return QImage();
        }
        return shot.copy(box);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_desktop.start(Desktop::Pixels::Needed), qPrintable(m_desktop.error())); }

    void twoPixelsAPointShowAsSharpAPictureAsOne() {
        QString failure;
        const QImage single = paintedPlanet(QString(), 50, &failure);
        QVERIFY2(!single.isNull(), qPrintable(failure));
        const QImage doubled = paintedPlanet(QStringLiteral("2"), 25, &failure);
        QVERIFY2(!doubled.isNull(), qPrintable(failure));

        // 570 units at 50 % on one pixel a point, or at 25 % on two: 285 pixels either way (the faint rim
        // of the atmosphere aside, which does not stand out from the empty screen).
        QVERIFY2(qAbs(single.width() - doubled.width()) <= 2,
                 qPrintable(QStringLiteral("%1 against %2 pixels").arg(single.width()).arg(doubled.width())));
        const QRect inner =
            QRect(QPoint(0, 0), single.size().boundedTo(doubled.size())).adjusted(4, 4, -4, -4);
        const double sharpSingle = edgeSharpness(single, inner);
        const double sharpDoubled = edgeSharpness(doubled, inner);
        QVERIFY2(sharpDoubled >= 0.9 * sharpSingle,
                 qPrintable(QStringLiteral("edge sharpness %1 at 200 %, %2 at 100 %")
                                .arg(sharpDoubled)
                                .arg(sharpSingle)));
    }
};

QTEST_GUILESS_MAIN(E2eScaleTest)
#include "e2e_scale_test.moc"
