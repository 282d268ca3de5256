// The picture scaler that runs on every wheel notch: it must look like Qt's smooth scaling, and the
// input region it finds on the way must be exactly the scaled picture's painted pixels.
#include "platform/runtime/picture_scale.h"

#include <QImage>
#include <QRandomGenerator>
#include <QRegion>
#include <QTest>
#include <cmath>

#include "platform/program_folder.h"

using namespace veyra;

namespace {

// The planet as the program keeps it: premultiplied, no larger than it is ever drawn.
QImage keptPlanet() {
    QImage image(programFile(QStringLiteral("resources/images/Veyra.png")));
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image.scaled(685, 685, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

struct Difference {
    double meanLevels = 0;      // over every channel of every pixel
    double shareOverEight = 0;  // of the channels, the share more than 8 levels apart
};

Difference differenceOf(const QImage &a, const QImage &b) {
    Difference d;
    qint64 sum = 0;
    qint64 over = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = a.constScanLine(y);
        const auto *q = b.constScanLine(y);
        for (qsizetype i = 0; i < a.bytesPerLine(); ++i) {
            const int level = qAbs(int(p[i]) - int(q[i]));
            sum += level;
            over += level > 8;
        }
    }
    const double channels = 4.0 * a.width() * a.height();
    d.meanLevels = double(sum) / channels;
    d.shareOverEight = double(over) / channels;
    return d;
}

// Summed brightness steps between neighbours: how sharp the picture is.
double edgeContrast(const QImage &image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); ++x)
            sum += qAbs(qGray(image.pixel(x + 1, y)) - qGray(image.pixel(x, y)));
    return sum;
}

// The painted pixels one by one, the plain way.
QRegion paintedPixels(const QImage &image) {
    QRegion region;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) region += QRect(x, y, 1, 1);
    return region;
}

QImage fromRows(const QList<QByteArray> &rows) {
    // '#' opaque, '+' barely visible (alpha 1), '.' fully transparent.
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const char c = rows.at(y).at(x);
            image.setPixel(x, y, c == '#' ? qRgba(200, 100, 50, 255) : c == '+' ? qRgba(1, 0, 0, 1) : 0);
        }
    return image;
}

// Each output pixel the exact mean of the source area it covers, fractions of pixels weighed by the
// share they cover, in doubles.
QList<double> exactAreaMeans(const QImage &source, QSize size) {
    QList<double> means;
    means.reserve(qsizetype(size.width()) * size.height() * 4);
    const double sx = double(source.width()) / size.width();
    const double sy = double(source.height()) / size.height();
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            double sums[4] = {};
            for (int j = int(y * sy); j < qMin(source.height(), int(std::ceil((y + 1) * sy))); ++j) {
                const double wy = qMin(j + 1.0, (y + 1) * sy) - qMax(double(j), y * sy);
                const uchar *row = source.constScanLine(j);
                for (int i = int(x * sx); i < qMin(source.width(), int(std::ceil((x + 1) * sx))); ++i) {
                    const double w = wy * (qMin(i + 1.0, (x + 1) * sx) - qMax(double(i), x * sx));
                    for (int c = 0; c < 4; ++c) sums[c] += w * row[4 * i + c];
                }
            }
            for (double sum : sums) means.append(sum / (sx * sy));
        }
    }
    return means;
}

}  // namespace

class PictureScaleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shrinkingLooksAsQtSmoothScalingDoes_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("one pixel under the kept copy, at the largest zoom") << QSize(684, 684);
        QTest::newRow("a wheel notch below the largest zoom") << QSize(673, 673);
        QTest::newRow("to two thirds") << QSize(457, 457);
        QTest::newRow("to just over half, the most the bilinear pass shrinks") << QSize(343, 343);
        QTest::newRow("to half, where one halving takes over") << QSize(342, 342);
        QTest::newRow("to the default zoom") << QSize(143, 143);
        QTest::newRow("to the smallest zoom") << QSize(29, 29);
        QTest::newRow("to a few pixels") << QSize(5, 5);
        QTest::newRow("to a wide rectangle") << QSize(400, 150);
        QTest::newRow("to a tall rectangle") << QSize(90, 500);
    }
    void shrinkingLooksAsQtSmoothScalingDoes() {
        QFETCH(QSize, size);
        const QImage planet = keptPlanet();

        const QImage ours = rt::smoothScaled(planet, size);
        const QImage qts = planet.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        QCOMPARE(ours.size(), size);
        QCOMPARE(ours.format(), QImage::Format_ARGB32_Premultiplied);
        const Difference d = differenceOf(ours, qts);
        // A difference no one can see: under a level on average, and hardly a channel more than 8
        // levels apart (those lie on the sharpest edges, where the two filters weigh neighbours a little
        // differently).
        QVERIFY2(d.meanLevels < 1.0, qPrintable(QString::number(d.meanLevels)));
        QVERIFY2(d.shareOverEight < 0.01, qPrintable(QString::number(d.shareOverEight)));
        if (size.width() >= 16) {
            QVERIFY2(
                edgeContrast(ours) >= 0.95 * edgeContrast(qts),
                qPrintable(QStringLiteral("%1 against %2").arg(edgeContrast(ours)).arg(edgeContrast(qts))));
        }
    }

    // Rounding that leans one way in any pass (or in each of a small copy's several halvings) shows as a
    // whole picture a little brighter or darker than the area it was made from.
    void shrinkingNeitherBrightensNorDarkens_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("a wheel notch below the largest zoom") << QSize(673, 673);
        QTest::newRow("to just over half, the most the bilinear pass shrinks") << QSize(343, 343);
        QTest::newRow("to the default zoom, through two halvings") << QSize(143, 143);
        QTest::newRow("to the smallest zoom, through four") << QSize(29, 29);
        QTest::newRow("to a few pixels, through seven") << QSize(5, 5);
    }
    void shrinkingNeitherBrightensNorDarkens() {
        QFETCH(QSize, size);
        const QImage planet = keptPlanet();

        const QImage ours = rt::smoothScaled(planet, size);

        const QList<double> exact = exactAreaMeans(planet, size);
        double lean = 0;
        qsizetype i = 0;
        for (int y = 0; y < size.height(); ++y) {
            const uchar *row = ours.constScanLine(y);
            for (int x = 0; x < 4 * size.width(); ++x) lean += row[x] - exact[i++];
        }
        lean /= double(exact.size());
        // Under a tenth of a level either way, over every channel of every pixel.
        QVERIFY2(qAbs(lean) < 0.1, qPrintable(QString::number(lean)));
    }

    void eachPixelOfAQuarterSizeCopyIsTheAverageOfItsBlock() {
        QImage picture(64, 48, QImage::Format_ARGB32_Premultiplied);
        QRandomGenerator random(7);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int alpha = int(random.bounded(256));
                picture.setPixel(x, y,
                                 qRgba(int(random.bounded(alpha + 1)), int(random.bounded(alpha + 1)),
                                       int(random.bounded(alpha + 1)), alpha));
            }

        const QImage quarter = rt::smoothScaled(picture, QSize(16, 12));

        for (int y = 0; y < quarter.height(); ++y)
            for (int x = 0; x < quarter.width(); ++x) {
                int sums[4] = {};
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx) {
                        const QRgb p = picture.pixel(4 * x + dx, 4 * y + dy);
                        sums[0] += qRed(p), sums[1] += qGreen(p), sums[2] += qBlue(p), sums[3] += qAlpha(p);
                    }
                const QRgb q = quarter.pixel(x, y);
                const int got[4] = {qRed(q), qGreen(q), qBlue(q), qAlpha(q)};
                // Two roundings of halves on the way: at most one level off the exact mean.
                for (int c = 0; c < 4; ++c)
                    QVERIFY2(qAbs(got[c] - sums[c] / 16.0) <= 1.0,
                             qPrintable(QStringLiteral("pixel %1,%2 channel %3: %4 for a mean of %5")
                                            .arg(x)
                                            .arg(y)
                                            .arg(c)
                                            .arg(got[c])
                                            .arg(sums[c] / 16.0)));
            }
    }

    void enlargingIsQtSmoothScaling() {
        const QImage small = keptPlanet().scaled(100, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        QCOMPARE(rt::smoothScaled(small, QSize(250, 250)),
                 small.scaled(250, 250, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }

    void theSameSizeIsThePictureItself() {
        const QImage planet = keptPlanet();

        QCOMPARE(rt::smoothScaled(planet, planet.size()), planet);
    }

    void opaquePixelsAreExactlyThePixelsThatAreNotFullyTransparent_data() {
        QTest::addColumn<QList<QByteArray>>("rows");
        QTest::newRow("runs that start and end at the edges")
            << QList<QByteArray>{"###....###", "##########", ".........."};
        QTest::newRow("rows whose width is not a multiple of four")
            << QList<QByteArray>{"#.#.#.#", ".#.#.#.", "...#..."};
        QTest::newRow("a barely visible pixel counts as painted")
            << QList<QByteArray>{"....+....", "+.......+", "..+++...."};
        QTest::newRow("long runs across several groups of four") << QList<QByteArray>{
            "......................##############...", "#######################..........#######"};
        QTest::newRow("a picture that is all transparent") << QList<QByteArray>{".....", "....."};
        QTest::newRow("a single pixel") << QList<QByteArray>{"#"};
    }
    void opaquePixelsAreExactlyThePixelsThatAreNotFullyTransparent() {
        QFETCH(QList<QByteArray>, rows);
        const QImage image = fromRows(rows);

        const QRegion found = rt::opaquePixels(image);

        QVERIFY(found.xored(paintedPixels(image)).isEmpty());
    }

    void theRegionFoundWhileScalingIsTheScaledPictureOwn_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("by the bilinear pass alone") << QSize(500, 500);
        QTest::newRow("with halvings after it") << QSize(143, 143);
        QTest::newRow("at the picture's own size") << QSize(685, 685);
    }
    void theRegionFoundWhileScalingIsTheScaledPictureOwn() {
        QFETCH(QSize, size);
        QRegion found;

        const QImage scaled = rt::smoothScaled(keptPlanet(), size, &found);

        QVERIFY(!found.isEmpty());
        QVERIFY(found.xored(rt::opaquePixels(scaled)).isEmpty());
        // The planet's transparent corners stay out of it.
        QVERIFY(!found.contains(QPoint(1, 1)));
        QVERIFY(found.contains(QPoint(size.width() / 2, size.height() / 2)));
    }
};

QTEST_MAIN(PictureScaleTest)
#include "picture_scale_test.moc"
