/*
 * Looks up web addresses by name in the [links] section of the links file and opens them in the
 * browser, but only after a Yes in a warning box. A missing address gives a second message instead
 * of opening anything. The donation and support offers each run one confirmation through
 * trappedVoid, tagged with the matching menu click procedure, and name their key.
 */
#include "platform/web_links.h"

#include <QDir>

#include "core/error_report.h"
#include "platform/dialogs.h"
#include "platform/profile_file.h"
#include "platform/program_folder.h"
#include "platform/shell.h"

namespace veyra {

QString linksFile() {
    return programFile(QStringLiteral("resources/links.ini"));
}

QString webLink(const QString &name, const QString &file) {
    return platform::readProfileString(file, QStringLiteral("links"), name);
}

void openConfirmedPage(const QString &prompt, const QString &linkName, const QString &file) {
    using namespace dialogs;
    // Any answer other than Yes, including closing the box, opens nothing.
    if (messageBox(prompt, Buttons::YesNo, Icon::Warning) != Answer::Yes) return;
    const QString address = webLink(linkName, file);
    if (address.isEmpty()) {
        // The message names both the key and the file, with native separators, so the entry to
        // fill in can be found.
        messageBox(
            QStringLiteral("The web address for this page (\"%1\") is not set in the file %2, so there is "
                           "nothing to open.")
                .arg(linkName, QDir::toNativeSeparators(file)),
            Buttons::Ok, Icon::Warning);
        return;
    }
    // The program folder is the working folder, so a relative path in the file resolves against
    // the program's folder.
    platform::shell().open(address, programFolder());
}

void offerDonationPage() {
    trappedVoid(procedures::Module1::mnuCoffee_ClickEvent, [] {
        // "coffee" and "support" are key names of the [links] section.
        openConfirmedPage(
            QStringLiteral(" Help support the creation of more widgets like this, DO send us a coffee! "
                           "This button opens a browser window and connects to the Kofi donate page for "
                           "this widget). Will you be kind and proceed?"),
            QStringLiteral("coffee"));
    });
}

void offerSupportPage() {
    trappedVoid(procedures::Module1::mnuSupport_ClickEvent, [] {
        openConfirmedPage(
            QStringLiteral("Visiting the support page - this button opens a browser window and connects "
                           "to our Github issues page where you can send us a support query. Proceed?"),
            QStringLiteral("support"));
    });
}

}  // namespace veyra
