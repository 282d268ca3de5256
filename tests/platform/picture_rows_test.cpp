// The two halves of the bilinear pass behind every wheel notch, in both the baseline and the AVX2
// versions: each output channel must be the rounded weighed mean of exactly the two source pixels its
// tap names, wherever a vector step or the tail after the last whole step produces it.
#include "platform/runtime/picture_rows.h"

#include <QRandomGenerator>
#include <QTest>
#include <functional>

using namespace veyra::rt;

namespace {

using MixRows = std::function<void(const quint32 *, const quint32 *, int, int, int, quint32 *)>;
using MixAcross = std::function<void(const quint32 *, const rows::Taps &, int, int, quint32 *)>;

// One implementation: a name used in failure messages and its two row functions.
struct Versions {
    QString name;
    MixRows mixRows;
    MixAcross mixAcross;
};

// Every version this processor runs.
QList<Versions> versions() {
    // The baseline and the runtime's chosen pair are always tested. AVX2 is added only when the
    // processor has it, so its code never runs where it cannot.
    QList<Versions> all{{QStringLiteral("baseline"), rows::baseline::mixRows, rows::baseline::mixAcross},
                        {QStringLiteral("chosen"), rows::mixRows, rows::mixAcross}};
    if (rows::avx2::available())
        all.append({QStringLiteral("AVX2"), rows::avx2::mixRows, rows::avx2::mixAcross});
    return all;
}

// Seeded, so every run sees the same pixels. The seeds 1, 2 and 3 keep the upper, lower and tap
// rows different.
QList<quint32> randomPixels(int count, quint32 seed) {
    QRandomGenerator random(seed);
    QList<quint32> pixels(count);
    for (quint32 &p : pixels) p = random.generate();
    return pixels;
}

// The reference, one channel at a time: a weighed 256 - w against b weighed w, rounded to nearest.
quint32 expectedMix(quint32 a, quint32 b, int w) {
    quint32 mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Example: channel values 10 and 11 at w 128 give 1280 + 1408 = 2688. Adding 128 and
        // shifting gives 2816 >> 8 = 11, so a half rounds up. The largest sum, 255 × 256 + 128,
        // still yields at most 255, so no channel spills into the next.
        const int sum = int((a >> shift) & 0xff) * (256 - w) + int((b >> shift) & 0xff) * w;
        mixed |= quint32((sum + 128) >> 8) << shift;
    }
    return mixed;
}

// Both pixels print as eight zero-padded hex digits, so channel differences line up in the
// message.
QString describe(const QString &version, int x, quint32 got, quint32 expected) {
    return QStringLiteral("%1, column %2: %3 for %4")
        .arg(version)
        .arg(x)
        .arg(got, 8, 16, QLatin1Char('0'))
        .arg(expected, 8, 16, QLatin1Char('0'));
}

}  // namespace

class PictureRowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twoRowsMixIntoTheRoundedWeighedMeanOfEachChannel_data() {
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Weight 0 must give the upper row exactly and 256 the lower. The spans start and end on,
        // between and within vector steps.
        QTest::newRow("the upper row alone, whole steps only") << 0 << 0 << 32;
        QTest::newRow("the lower row barely, a span that starts and ends between steps") << 1 << 3 << 30;
        QTest::newRow("halfway, a span shorter than one step") << 128 << 5 << 8;
        QTest::newRow("the lower row nearly alone, a row of the planet's width") << 255 << 0 << 685;
        QTest::newRow("the lower row alone") << 256 << 1 << 20;
    }
    void twoRowsMixIntoTheRoundedWeighedMeanOfEachChannel() {
        QFETCH(int, weight);
        QFETCH(int, from);
        QFETCH(int, to);
        // Eight extra pixels past the span, so columns after it exist to check untouched.
        const QList<quint32> upper = randomPixels(to + 8, 1);
        const QList<quint32> lower = randomPixels(to + 8, 2);
        // Every column outside from to to must keep this value. That catches a vector step or tail
        // that writes past the span.
        constexpr quint32 kUntouched = 0x5a5a5a5au;

        for (const Versions &v : versions()) {
            // A fresh row for each version, so one version's output cannot hide another's.
            QList<quint32> out(to + 8, kUntouched);
            v.mixRows(upper.constData(), lower.constData(), weight, from, to, out.data());
            for (int x = 0; x < out.size(); ++x) {
                const quint32 expected =
                    x >= from && x < to ? expectedMix(upper[x], lower[x], weight) : kUntouched;
                QVERIFY2(out[x] == expected, qPrintable(describe(v.name, x, out[x], expected)));
            }
        }
    }

    void eachOutputPixelMixesItsTapsPixelAndTheOneAfter_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // 685 to 673 is the wheel's step down from the largest picture.
        QTest::newRow("the wheel's step from the largest picture, whole row") << 685 << 673 << 0 << 673;
        QTest::newRow("one pixel less, a span inside the row") << 685 << 684 << 37 << 641;
        QTest::newRow("to half, a span that ends between steps") << 100 << 50 << 1 << 46;
        QTest::newRow("a row narrower than one step") << 5 << 3 << 0 << 3;
        QTest::newRow("the same size") << 16 << 16 << 0 << 16;
    }
    void eachOutputPixelMixesItsTapsPixelAndTheOneAfter() {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(int, from);
        QFETCH(int, to);
        // One pixel to spare after the source's last, for the last tap's neighbour.
        const QList<quint32> row = randomPixels(source + 1, 3);
        // One tap table, shared by every version, so only the mixing differs between them.
        const rows::Taps taps = rows::tapsFor(source, target);
        constexpr quint32 kUntouched = 0xa5a5a5a5u;

        for (const Versions &v : versions()) {
            QList<quint32> out(target, kUntouched);
            v.mixAcross(row.constData(), taps, from, to, out.data());
            for (int x = 0; x < target; ++x) {
                const int tap = taps.from[size_t(x)];
                // right() is the weight of the pixel after the tap. In the same-size row it is 0,
                // yet the spare pixel after the last source pixel is still read.
                const quint32 expected =
                    x >= from && x < to ? expectedMix(row[tap], row[tap + 1], taps.weights[size_t(x)].right())
                                        : kUntouched;
                QVERIFY2(out[x] == expected, qPrintable(describe(v.name, x, out[x], expected)));
            }
        }
    }

    void tapsMapPixelCentresOntoPixelCentres_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("froms");
        QTest::addColumn<QList<int>>("weights");
        // Output centres 0.5 and 1.5 times 2 are 1 and 3; less half a pixel, they are 0.5 and 2.5.
        // That gives taps 0 and 2, each weighted 128.
        QTest::newRow("to half: each output pixel midway between two")
            << 4 << 2 << QList<int>{0, 2} << QList<int>{128, 128};
        // Centres map onto whole source positions, so every weight is 0.
        QTest::newRow("the same size: each pixel itself")
            << 3 << 3 << QList<int>{0, 1, 2} << QList<int>{0, 0, 0};
        // The output centres 0.5 to 3.5, times 5/4, less half a pixel: 0.125, 1.375, 2.625, 3.875.
        QTest::newRow("five to four: a quarter more of the next pixel each time")
            << 5 << 4 << QList<int>{0, 1, 2, 3} << QList<int>{32, 96, 160, 224};
    }
    void tapsMapPixelCentresOntoPixelCentres() {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QList<int>, froms);
        QFETCH(QList<int>, weights);

        const rows::Taps taps = rows::tapsFor(source, target);

        QList<int> gotFroms;
        QList<int> gotWeights;
        for (int i = 0; i < target; ++i) {
            gotFroms.append(taps.from[size_t(i)]);
            gotWeights.append(taps.weights[size_t(i)].right());
        }
        QCOMPARE(gotFroms, froms);
        QCOMPARE(gotWeights, weights);
    }
};

// No widgets are drawn, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(PictureRowsTest)
#include "picture_rows_test.moc"
