#pragma once
// Root may write into any folder, so a check that a folder's mode keeps the program out checks nothing
// when the tests run as root (as they do in CI). Such a row runs again, in a new process of the same
// test program, as the user nobody, with a home, config, cache, runtime and temporary folder of its own.
#include <QString>
#include <QTest>

namespace veyra::test {

bool runsAsRoot();

// The first folder on the way up from this one that others may not pass through, or "" when there is
// none.
QString folderOthersCannotEnter(const QString &folder);

struct RunAsNobody {
    bool ran = false;     // false: nobody could not reach the test program or a folder (output says why)
    bool passed = false;  // the row passed there, not skipped
    QString output;
};
// Runs the current test function's current row again as nobody.
RunAsNobody rerunCurrentRowAsNobody();

}  // namespace veyra::test

// At the top of a row that needs a user whom permissions keep out: as root, the row's checks run as
// nobody instead, and their outcome is this row's.
#define VEYRA_RUN_AS_NOBODY_WHEN_ROOT()                                                      \
    do {                                                                                     \
        if (::veyra::test::runsAsRoot()) {                                                   \
            const ::veyra::test::RunAsNobody run = ::veyra::test::rerunCurrentRowAsNobody(); \
            if (!run.ran) QSKIP(qPrintable(run.output));                                     \
            QVERIFY2(run.passed, qPrintable(run.output));                                    \
            return;                                                                          \
        }                                                                                    \
    } while (false)
