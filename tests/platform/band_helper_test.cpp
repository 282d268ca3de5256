// The helper thread that shares a picture's rows with the thread that asked: every band runs once,
// the helper does take part, and jobs that follow each other quickly neither lose nor repeat a band.
#include "platform/runtime/band_helper.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <vector>

using namespace veyra::rt;

class BandHelperTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyBandRunsOnceOnOneOfTheTwoWorkers_data() {
        QTest::addColumn<int>("bands");
        QTest::addColumn<int>("jobs");
        QTest::newRow("one band, which the caller may run alone") << 1 << 1;
        QTest::newRow("a picture's worth of bands") << 22 << 1;
        QTest::newRow("many small jobs straight after each other, as notches come") << 3 << 2000;
    }
    void everyBandRunsOnceOnOneOfTheTwoWorkers() {
        QFETCH(int, bands);
        QFETCH(int, jobs);
        BandHelper helper;

        for (int job = 0; job < jobs; ++job) {
            std::vector<std::atomic<int>> runs(static_cast<size_t>(bands));
            std::atomic<int> strangeWorkers{0};
            helper.run(bands, [&](int index, int worker) {
                ++runs[static_cast<size_t>(index)];
                if (worker != 0 && worker != 1) ++strangeWorkers;
            });
            // Read after run() returns: the job must be complete by then.
            for (int i = 0; i < bands; ++i)
                QVERIFY2(runs[static_cast<size_t>(i)] == 1,
                         qPrintable(QStringLiteral("job %1, band %2 ran %3 times")
                                        .arg(job)
                                        .arg(i)
                                        .arg(runs[static_cast<size_t>(i)].load())));
            QCOMPARE(strangeWorkers.load(), 0);
        }
    }

    void theHelperTakesBandsWhileTheCallerWorks() {
        BandHelper helper;
        std::atomic<bool> helperRanOne{false};

        helper.run(2, [&](int, int worker) {
            if (worker == 1) {
                helperRanOne = true;
                return;
            }
            // A band of the caller's waits for the helper to take the other one (the helper may also
            // have taken both before the caller got to either).
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!helperRanOne && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        });

        QVERIFY(helperRanOne);
        QVERIFY(helper.helperBands() >= 1);
    }
};

QTEST_GUILESS_MAIN(BandHelperTest)
#include "band_helper_test.moc"
