#pragma once
// The base of the suites that run the program inside the test process: every test starts without a
// settings folder of its own, with no message box shown, and with the desktop's shell and sound player
// replaced by recorders; at its end the run is ended and everything put back.
#include <QObject>
#include <QTest>
#include <optional>

#include "app/lifecycle.h"
#include "core/shown_errors.h"
#include "support/program_fixture.h"
#include "support/recording_stand_ins.h"

namespace veyra::test {

class ProgramSuite : public QObject {
    Q_OBJECT

protected:
    // For suites whose init or cleanup does more: call these first.
    void setUpTest(const QString &configBelowRoot = QStringLiteral("config")) {
        m_config.reset();  // puts the old XDG_CONFIG_HOME back before the new one is set
        QVERIFY(m_config.emplace(configBelowRoot).isValid());
        m_desktop.reset();
        clearEndRequest();
        forgetShownRepeatingErrors();
    }
    void tearDownTest() { m_config.reset(); }

    std::optional<ScratchConfig> m_config;
    RecordingDesktop m_desktop;

private Q_SLOTS:
    void initTestCase() {
        muteHeadlessRaiseWarnings();
        // The settings exist from the start, for cases that set some before the program starts.
        host();
    }
    void init() { setUpTest(); }
    void cleanup() { tearDownTest(); }
};

}  // namespace veyra::test
