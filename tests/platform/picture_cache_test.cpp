// The image list's pictures: read when first drawn, and the planet's last scaled copy kept on disk for
// the next start. Whatever is in the cache folder may be lost or damaged: only a file that matches the
// picture in every respect is shown, anything else is ignored and rebuilt from the PNG.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/error_report.h"
#include "platform/program_folder.h"
#include "platform/runtime/image_list.h"
#include "platform/runtime/picture_scale.h"

using namespace veyra;

namespace {

// The 143-pixel square is the size drawn at the default zoom, as the last row of the final data
// table names it.
const QSize kDrawn(143, 143);

QString planetPng() {
    return programFile(QStringLiteral("resources/images/Veyra.png"));
}

// What Qt's smooth scaling of the PNG itself gives: the reference for how the picture should look.
QImage scaledFromFile(const QString &path, QSize size) {
    QImage image(path);
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The picture a fresh decode of the PNG shows at that size, pixel for pixel.
QImage shownAfterDecode(const QString &path, QSize size) {
    // Decoded and converted the same way, then scaled with the program's own scaler. That makes an
    // exact pixel comparison against what the list shows meaningful.
    QImage image(path);
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return rt::smoothScaled(image, size);
}

// Opens the file read-write and sets only its modification time. It gives false if either step
// fails, so the caller's QVERIFY catches a time that was not applied.
bool sameFileTime(const QString &path, const QDateTime &time) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

}  // namespace

class PictureCacheTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object. Each init recopies the PNG into it and empties the cache
    // folder, so tests do not see each other's files.
    QTemporaryDir m_dir;
    QString m_png;
    QString m_cacheFolder;

    // Registers the planet with keepOnDisk set, so its scaled copy may be written to the cache
    // folder. Registering alone decodes nothing, as the first test checks.
    std::unique_ptr<rt::ImageList> startedList() {
        auto list = std::make_unique<rt::ImageList>();
        list->setCacheFolder(m_cacheFolder);
        rt::ImageOptions options;
        options.keepOnDisk = true;
        list->addImage(QStringLiteral("planet"), m_png, options);
        return list;
    }
    // One run of the program: the picture drawn at a size, and the cache written as at the end.
    QImage runDrawing(QSize size, int *decodes = nullptr, int *hits = nullptr) {
        auto list = startedList();
        // copy() takes a deep copy, so the picture returned does not share data with the list that
        // is destroyed when this function returns.
        const QImage picture = list->scaled(QStringLiteral("planet"), size).copy();
        // Writes the cache as a program run would at its end. The next call builds a new list and
        // can only find the picture on disk.
        list->flushCache();
        // The counters are read after the flush, so they cover the whole run: one scaled() call
        // and one flush.
        if (decodes) *decodes = list->decodeCount();
        if (hits) *hits = list->cacheHitCount();
        return picture;
    }
    QString cacheFile() const { return m_cacheFolder + QStringLiteral("/planet.picture"); }

private Q_SLOTS:
    // Runs before every test function. The earlier test that overwrites the PNG with a red one
    // would otherwise leave that picture for the tests after it, and a cache left from one test
    // would turn the next one's first run into a hit.
    void init() {
        QVERIFY(m_dir.isValid());
        m_png = m_dir.filePath(QStringLiteral("Veyra.png"));
        QFile::remove(m_png);
        QVERIFY(QFile::copy(planetPng(), m_png));
        m_cacheFolder = m_dir.filePath(QStringLiteral("cache/Veyra"));
        QDir(m_cacheFolder).removeRecursively();
    }

    void registeringAPictureDecodesNothingYet() {
        auto list = startedList();
        // The picture's 1024 by 1024 size is already known while the decode count is still zero.
        // The first scaled() call is what decodes it.
        QCOMPARE(list->imageSize(QStringLiteral("planet")), QSize(1024, 1024));
        QCOMPARE(list->decodeCount(), 0);
        list->scaled(QStringLiteral("planet"), kDrawn);
        QCOMPARE(list->decodeCount(), 1);
    }

    void aMissingOrUnreadablePictureIsReportedWhenRegistered_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("a missing file") << QByteArray() << false;
        // All three cases, including a file that exists but holds text or nothing, must raise the
        // same kFileNotFound error, and none may leave the name registered.
        QTest::newRow("a file that is no picture") << QByteArray("not a picture at all") << true;
        QTest::newRow("an empty file") << QByteArray() << true;
    }
    void aMissingOrUnreadablePictureIsReportedWhenRegistered() {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        const QString path = m_dir.filePath(QStringLiteral("broken.png"));
        QFile::remove(path);
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        rt::ImageList list;
        try {
            list.addImage(QStringLiteral("broken"), path);
            // Reached only if addImage returns normally for a picture that cannot be read.
            QFAIL("no error for a picture that cannot be shown");
        } catch (const ProgramError &e) {
            QCOMPARE(e.number(), errors::kFileNotFound);
        }
        QVERIFY(!list.contains(QStringLiteral("broken")));
    }

    void aStartAtTheCachedSizeShowsTheCacheWithoutDecoding() {
        int decodes = 0;
        // The first run has no cache, so it decodes once and leaves the cache file behind.
        const QImage first = runDrawing(kDrawn, &decodes);
        QCOMPARE(decodes, 1);
        QVERIFY(QFile::exists(cacheFile()));

        int hits = 0;
        // The second run finds the file: zero decodes, one hit. Its pixels must equal both the
        // first run's and a fresh decode through the program's scaler.
        const QImage second = runDrawing(kDrawn, &decodes, &hits);
        QCOMPARE(decodes, 0);
        QCOMPARE(hits, 1);
        QCOMPARE(second, first);
        QCOMPARE(second, shownAfterDecode(m_png, kDrawn));
    }

    void aStartAtAnotherSizeDecodesAndCachesThatSize() {
        // A run at 143, then one at 300 that must decode again. A third at 300 hits, so the file
        // holds the last size drawn.
        runDrawing(kDrawn);
        int decodes = 0;
        const QImage larger = runDrawing(QSize(300, 300), &decodes);
        QCOMPARE(decodes, 1);
        QCOMPARE(larger, shownAfterDecode(m_png, QSize(300, 300)));
        int hits = 0;
        runDrawing(QSize(300, 300), &decodes, &hits);
        QCOMPARE(hits, 1);
    }

    void aCacheThatDoesNotMatchIsIgnoredAndRebuilt_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("a missing cache file") << "remove";
        QTest::newRow("a cache file cut short") << "truncate";
        QTest::newRow("a cache file with one pixel changed") << "flip";
        QTest::newRow("a file of something else under the cache's name") << "foreign";
        QTest::newRow("the cache of another picture file") << "other picture";
        QTest::newRow("an empty cache file") << "empty";
    }
    void aCacheThatDoesNotMatchIsIgnoredAndRebuilt() {
        QFETCH(QString, damage);
        // The undamaged run gives both the picture every damaged case must still show and the
        // cache bytes the damage starts from.
        const QImage expected = runDrawing(kDrawn);
        QByteArray bytes;
        {
            QFile file(cacheFile());
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll();
        }
        if (damage == QLatin1String("remove")) {
            QVERIFY(QFile::remove(cacheFile()));
        } else if (damage == QLatin1String("other picture")) {
            // The same pixels written for a copy of the PNG elsewhere, then put under this one's name.
            const QString other = m_dir.filePath(QStringLiteral("other.png"));
            QFile::remove(other);
            QVERIFY(QFile::copy(m_png, other));
            const QString otherFolder = m_dir.filePath(QStringLiteral("other-cache"));
            rt::ImageList list;
            list.setCacheFolder(otherFolder);
            // Registered under the same name, planet, but from another file and into a separate
            // folder. The pixels match while the source differs.
            list.addImage(QStringLiteral("planet"), other, rt::ImageOptions{0, true});
            list.scaled(QStringLiteral("planet"), kDrawn);
            list.flushCache();
            QVERIFY(QFile::remove(cacheFile()));
            // Put under this picture's cache name, the file has correct pixels but names the wrong
            // source, and it must still be rejected.
            QVERIFY(QFile::copy(otherFolder + QStringLiteral("/planet.picture"), cacheFile()));
        } else {
            // Truncate drops the last 100 bytes. Foreign keeps the length but fills it with 'x'.
            // Empty leaves zero bytes. Flip starts from the unchanged bytes.
            QByteArray changed = damage == QLatin1String("truncate")  ? bytes.left(bytes.size() - 100)
                                 : damage == QLatin1String("foreign") ? QByteArray(bytes.size(), 'x')
                                 : damage == QLatin1String("empty")   ? QByteArray()
                                                                      : bytes;
            // The byte 4 × 70 × 143 = 40040 bytes before the end has bit 0x40 toggled. The length
            // stays the same and only one byte differs.
            if (damage == QLatin1String("flip")) changed[changed.size() - 4 * 70 * 143] ^= 0x40;
            QFile file(cacheFile());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(changed);
        }

        int decodes = 0;
        int hits = 0;
        const QImage shown = runDrawing(kDrawn, &decodes, &hits);
        // No hit and one decode: the damaged file was not used, yet the picture equals the
        // undamaged run's.
        QCOMPARE(hits, 0);
        QCOMPARE(decodes, 1);
        QCOMPARE(shown, expected);

        // Rebuilt: the next start finds it again.
        runDrawing(kDrawn, &decodes, &hits);
        // The damaged run wrote a good cache again, so the following run hits without decoding.
        QCOMPARE(hits, 1);
        QCOMPARE(decodes, 0);
    }

    void aChangedPictureIsNeverShownFromAStaleCache_data() {
        QTest::addColumn<bool>("keepTime");
        QTest::newRow("a new picture with a new time stamp") << false;
        // The second row keeps the old time stamp, so the change can only be seen in the file
        // itself, here its different byte size.
        QTest::newRow("a new picture of another byte size with the old time stamp") << true;
    }
    void aChangedPictureIsNeverShownFromAStaleCache() {
        QFETCH(bool, keepTime);
        runDrawing(kDrawn);
        const QDateTime oldTime = QFileInfo(m_png).lastModified();
        // Same 1024 by 1024 size as the planet, so only the content and byte size of the file
        // change.
        QImage red(1024, 1024, QImage::Format_ARGB32);
        red.fill(QColor(200, 20, 20));
        QVERIFY(red.save(m_png, "PNG"));
        QVERIFY(sameFileTime(m_png, keepTime ? oldTime : oldTime.addSecs(60)));

        int hits = 0;
        const QImage shown = runDrawing(kDrawn, nullptr, &hits);
        QCOMPARE(hits, 0);
        // Pixel (70, 70) lies inside the 143-pixel picture. Seeing the red there proves the new
        // PNG was decoded instead of the old cache being shown.
        QCOMPARE(shown.pixelColor(70, 70), QColor(200, 20, 20));
    }

    void aCacheFolderThatCannotBeWrittenOnlyCostsADecode() {
        // A plain file where the folder should be.
        QDir().mkpath(QFileInfo(m_cacheFolder).absolutePath());
        // A plain file with the folder's own name means nothing can be created at that path.
        QFile blocker(m_cacheFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        int decodes = 0;
        const QImage first = runDrawing(kDrawn, &decodes);
        QCOMPARE(first, shownAfterDecode(m_png, kDrawn));
        // The second run decodes once more: decodes is 1 because no cache file could be written,
        // and still the picture shows.
        runDrawing(kDrawn, &decodes);
        QCOMPARE(decodes, 1);
        // Deletes the blocking file, so no plain file remains where the cache folder goes.
        QVERIFY(QFile::remove(m_cacheFolder));
    }

    // 684 is one pixel under the 685-pixel copy kept in memory, 672 is near it, and 143 is far
    // below.
    void aPictureKeptSmallerLooksAsScaledOnceUpToItsLargestSize_data() {
        QTest::addColumn<int>("side");
        QTest::newRow("at the largest zoom, one pixel under the kept copy") << 684;
        QTest::newRow("at a zoom near the largest") << 672;
        QTest::newRow("at the default zoom") << 143;
    }
    void aPictureKeptSmallerLooksAsScaledOnceUpToItsLargestSize() {
        QFETCH(int, side);
        rt::ImageList list;
        // The 685 matches the intermediate size the comment below names, so every size here is
        // scaled from that smaller copy.
        list.addImage(QStringLiteral("planet"), m_png, rt::ImageOptions{685, false});
        const QImage twice = list.scaled(QStringLiteral("planet"), QSize(side, side)).copy();
        const QImage once = scaledFromFile(m_png, QSize(side, side));
        QCOMPARE(twice.size(), once.size());
        // Scaled twice (1024 to 685, then to the size) it differs from scaling once by a fraction of a
        // shade on average, and keeps nearly all of its edge contrast.
        double difference = 0;
        double edgesTwice = 0;
        double edgesOnce = 0;
        // Columns run to side − 2 because each edge compares x with x + 1. The difference uses the
        // same columns, giving side × (side − 1) pixels.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x + 1 < side; ++x) {
                const QRgb a = twice.pixel(x, y);
                const QRgb b = once.pixel(x, y);
                difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) +
                              qAbs(qBlue(a) - qBlue(b)) + qAbs(qAlpha(a) - qAlpha(b));
                edgesTwice += qAbs(qGray(twice.pixel(x + 1, y)) - qGray(a));
                edgesOnce += qAbs(qGray(once.pixel(x + 1, y)) - qGray(b));
            }
        // Four channels per pixel. At side 143 that is 4 × 143 × 142 = 81224 channel values.
        const double meanDifference = difference / (4.0 * side * (side - 1));
        QVERIFY2(meanDifference < 1.0, qPrintable(QString::number(meanDifference)));
        // Edge contrast is the summed grey step between horizontal neighbours. Scaling twice must
        // keep at least 90% of what scaling once keeps.
        QVERIFY2(edgesTwice >= 0.9 * edgesOnce,
                 qPrintable(QStringLiteral("%1 against %2").arg(edgesTwice).arg(edgesOnce)));
    }
};

QTEST_MAIN(PictureCacheTest)
#include "picture_cache_test.moc"
