// The items that open web pages: each asks first with its own prompt, opens the configured address
// only on Yes, and says so plainly when no address is configured.
#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "platform/program_folder.h"
#include "platform/web_links.h"
#include "support/program_fixture.h"
#include "support/recording_stand_ins.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// Reads one key from the links section of resources/links.ini in the program folder; this is the
// address the item is expected to open.
QString configuredAddress(const QString &link) {
    return platform::readProfileString(programDir() + QStringLiteral("/resources/links.ini"),
                                       QStringLiteral("links"), link);
}

// Two made-up names stand for the page functions called directly rather than through a menu item;
// any other name is triggered as a menu action without a null check, so it must exist.
void choose(const QString &itemName) {
    if (itemName == QLatin1String("mnuCoffee_ClickEvent"))
        offerDonationPage();
    else if (itemName == QLatin1String("mnuSupport_ClickEvent"))
        offerSupportPage();
    else
        menu().menu()->findChild<QAction *>(itemName)->trigger();
}

}  // namespace

// One run serves every test here: it starts in initTestCase and ends in cleanupTestCase, while
// init clears the shown boxes and the recording desktop between tests.
class MenuWebPagesTest : public QObject {
    Q_OBJECT

private:
    // Records shell requests rather than opening pages; init resets it before each test.
    RecordingDesktop m_desktop;

private Q_SLOTS:
    void initTestCase() {
        muteHeadlessRaiseWarnings();
        startWith({});
    }
    void cleanupTestCase() { endRun(); }
    void init() {
        dialogs::clearShownBoxes();
        m_desktop.reset();
    }

    // Rows give how the page is chosen, its links.ini key, the exact prompt and a piece the
    // configured address must contain; prompts are compared word for word, including the coffee
    // prompt's leading space.
    void eachPageIsOpenedOnlyAfterYes_data() {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("addressPart");
        const QString coffee = QStringLiteral(
            " Help support the creation of more widgets like this, DO send us a coffee! This button opens a "
            "browser "
            "window and connects to the Kofi donate page for this widget). Will you be kind and proceed?");
        const QString support = QStringLiteral(
            "Visiting the support page - this button opens a browser window and connects to our Github "
            "issues page "
            "where you can send us a support query. Proceed?");
        const QString latest = QStringLiteral(
            "Download latest version of the program from github - this button opens a browser window and "
            "connects "
            "to the widget download page where you can check and download the latest SETUP.EXE file). "
            "Proceed?");
        const QString facebook = QStringLiteral(
            "Visiting the Facebook chat page - this button opens a browser window and connects to our "
            "Facebook chat "
            "page. Proceed?");
        const QString widgets = QStringLiteral(
            "Visiting the page of our other widgets - this button opens a browser window and connects to the "
            "gallery "
            "of our other desktop widgets. Proceed?");
        QTest::newRow("the coffee item opens the donation page") << "mnuCoffee"
                                                                 << "coffee" << coffee << "ko-fi.com";
        QTest::newRow("the preferences' donate button opens the donation page")
            << "mnuCoffee_ClickEvent"
            << "coffee" << coffee << "ko-fi.com";
        QTest::newRow("contact support opens the issues page") << "mnuSupport"
                                                               << "support" << support << "/issues";
        QTest::newRow("the preferences' support link opens the issues page")
            << "mnuSupport_ClickEvent"
            << "support" << support << "/issues";
        QTest::newRow("download latest fetches the installer") << "mnuLatest"
                                                               << "latest" << latest << "Setup.exe";
        QTest::newRow("the Facebook item opens the chat page") << "mnuFacebook"
                                                               << "facebook" << facebook << "facebook.com";
        QTest::newRow("see the other widgets opens the gallery") << "mnuWidgets"
                                                                 << "widgets" << widgets << "https://";
    }
    void eachPageIsOpenedOnlyAfterYes() {
        QFETCH(QString, itemName);
        QFETCH(QString, link);
        QFETCH(QString, prompt);
        QFETCH(QString, addressPart);
        // The configured address is checked first, so a wrong links file fails and shows the
        // address it read.
        const QString address = configuredAddress(link);
        QVERIFY2(address.startsWith(QLatin1String("https://")) && address.contains(addressPart),
                 qPrintable(address));

        RecordingDesktop &desktop = m_desktop;
        // First a No: the prompt appears once as a Yes/No warning under the program title, and
        // nothing is opened.
        dialogs::queueAnswer(dialogs::Answer::No);
        choose(itemName);
        QVERIFY(desktop.shell.requests.isEmpty());
        QCOMPARE(dialogs::shownBoxes().size(), 1);
        const dialogs::ShownBox asked = dialogs::shownBoxes().first();
        QCOMPARE(asked.text, prompt);
        QCOMPARE(asked.buttons, dialogs::Buttons::YesNo);
        QCOMPARE(asked.icon, dialogs::Icon::Warning);
        QCOMPARE(asked.title, dialogs::programTitle());

        // Then a Yes: the same single prompt, then exactly one shell request that opens the
        // address, not started as a program, with the program folder as working directory.
        dialogs::clearShownBoxes();
        dialogs::queueAnswer(dialogs::Answer::Yes);
        choose(itemName);
        QCOMPARE(shownTexts(), QStringList{prompt});
        QCOMPARE(desktop.shell.requests.size(), 1);
        QCOMPARE(desktop.shell.requests.first().target, address);
        QCOMPARE(desktop.shell.requests.first().workingDir, programFolder());
        QVERIFY(!desktop.shell.requests.first().started);
    }

    // Four ways for the coffee address to be absent: an empty value, a missing key, no links
    // section, or no file at all, since an empty row is never written.
    void aPageWithoutAnAddressIsExplainedInsteadOfOpened_data() {
        QTest::addColumn<QByteArray>("links");
        QTest::newRow("the address is empty")
            << QByteArray("[links]\ncoffee=\nsupport=https://example.org/\n");
        QTest::newRow("the address is missing") << QByteArray("[links]\nsupport=https://example.org/\n");
        QTest::newRow("the links file has no links section")
            << QByteArray("[other]\ncoffee=https://example.org/\n");
        QTest::newRow("the links file is missing") << QByteArray();
    }
    void aPageWithoutAnAddressIsExplainedInsteadOfOpened() {
        QFETCH(QByteArray, links);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("links.ini"));
        if (!links.isEmpty()) QVERIFY(writeFile(file, links));

        RecordingDesktop &desktop = m_desktop;
        dialogs::queueAnswer(dialogs::Answer::Yes);
        // Calls the shared helper directly with a file of its own; after Yes, a second box
        // explains the problem and names both the key and the file path in native separators, with
        // only an OK button.
        openConfirmedPage(QStringLiteral("Proceed?"), QStringLiteral("coffee"), file);
        QVERIFY(desktop.shell.requests.isEmpty());
        QCOMPARE(dialogs::shownBoxes().size(), 2);
        const dialogs::ShownBox said = dialogs::shownBoxes().at(1);
        QCOMPARE(said.text,
                 QStringLiteral("The web address for this page (\"coffee\") is not set in the file ") +
                     QDir::toNativeSeparators(file) + QStringLiteral(", so there is nothing to open."));
        QCOMPARE(said.buttons, dialogs::Buttons::Ok);
    }

    // A shell call that fails still records its one request and adds no box beyond the prompt.
    void theDesktopFailingToOpenAPageIsSilent() {
        RecordingDesktop &desktop = m_desktop;
        desktop.shell.succeeds = false;
        dialogs::queueAnswer(dialogs::Answer::Yes);
        choose(QStringLiteral("mnuFacebook"));
        QCOMPARE(desktop.shell.requests.size(), 1);
        QCOMPARE(dialogs::shownBoxes().size(), 1);
    }
};

QTEST_MAIN(MenuWebPagesTest)
#include "menu_web_pages_test.moc"
