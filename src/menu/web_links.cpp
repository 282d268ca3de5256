/*
 * Looks up the program's web addresses in resources/links.ini and opens one in the browser after a
 * Yes/No warning. An address that is not set gives a message box naming the key and the file
 * instead.
 */
#include "menu/web_links.h"

#include "app/program_folder.h"
#include "platform/dialogs.h"
#include "platform/profile_file.h"
#include "platform/shell.h"

namespace veyra {

QString webLink(const QString &name) {
    return platform::readProfileString(programFile(QStringLiteral("resources/links.ini")), QStringLiteral("links"),
                                       name);
}

void openConfirmedPage(const QString &prompt, const QString &linkName) {
    using namespace dialogs;
    // Any answer but Yes cancels before the address is read, including the No that a
    // non-interactive box gives.
    if (messageBox(prompt, Buttons::YesNo, Icon::Warning) != Answer::Yes) return;
    const QString address = webLink(linkName);
    if (address.isEmpty()) {
        messageBox(QStringLiteral("The web address for this page (\"%1\") is not set in the file %2, so there is "
                                  "nothing to open.")
                       .arg(linkName, programFile(QStringLiteral("resources/links.ini"))),
                   Buttons::Ok, Icon::Warning);
        return;
    }
    platform::shell().open(address, programFolder());
}

}  // namespace veyra
