#pragma once
// The web pages the program offers: asked about first in a message box, then opened in the browser.
#include <QString>

namespace veyra {

// The file that keeps the web addresses the program opens: "resources/links.ini" of the program
// folder, section [links], keys coffee, support, latest, facebook, widgets, source.
QString linksFile();

// The address of the named page, "" when it is not set.
QString webLink(const QString &name, const QString &file = linksFile());

// Asks first, then opens the named page in the browser. An address that is not set gives a message
// instead of an empty browser window.
void openConfirmedPage(const QString &prompt, const QString &linkName, const QString &file = linksFile());

// The donation and support pages, offered with their questions (from the menu and the preferences).
void offerDonationPage();
void offerSupportPage();

}  // namespace veyra
