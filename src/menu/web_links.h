#pragma once
#include <QString>

namespace veyra {

// The web addresses the program opens, kept in "resources/links.ini" of the program folder under
// [links]: coffee, support, latest, facebook, widgets, source. "" when not set.
QString webLink(const QString &name);

// Asks first, then opens the named page in the browser. An address that is not set gives a message
// instead of an empty browser window.
void openConfirmedPage(const QString &prompt, const QString &linkName);

}  // namespace veyra
