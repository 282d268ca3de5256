/*
 * Holds the settings' text in memory and the typed readings of it. set and store announce only
 * real changes, and store writes the one key to the file before announcing. save writes a whole
 * batch, then sets the start with the desktop, and only when both succeed copies the values in
 * with set, so a failed Save leaves memory as it was. settings() reaches the first Settings
 * constructed, which the constructor registers.
 */
#include "settings/setting_values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "core/error_report.h"
#include "core/numeric_text.h"
#include "platform/autostart.h"
#include "platform/profile_batch.h"
#include "platform/profile_file.h"
#include "settings/settings_file.h"

namespace veyra {
namespace {

// The program's settings: the first Settings constructed, cleared only by that same object's
// destructor, so a later instance, such as a test's, never replaces it or unregisters it.
Settings *g_programSettings = nullptr;

}  // namespace

Settings::Settings() {
    if (!g_programSettings) g_programSettings = this;
}

Settings::~Settings() {
    if (g_programSettings == this) g_programSettings = nullptr;
}

void Settings::set(Key key, const QString &value, ChangeOrigin origin) {
    QString &stored = m_values[static_cast<std::size_t>(key)];
    if (stored == value) return;
    stored = value;
    Q_EMIT changed(key, origin);
}

void Settings::store(Key key, const QString &value, ChangeOrigin origin) {
    QString &stored = m_values[static_cast<std::size_t>(key)];
    // The comparison must come before the assignment, since afterwards stored always equals value
    // and no change would ever be announced.
    const bool isChange = stored != value;
    stored = value;
    writeSetting(key, value);
    if (isChange) Q_EMIT changed(key, origin);
}

namespace {

// Turns the values into the batch's name/value pairs in list order; typed text is passed through
// profileValueReadingBack first, and any other value is written as it stands.
QList<platform::ProfileWrite> fileWrites(const QList<SavedValue> &values) {
    QList<platform::ProfileWrite> writes;
    for (const SavedValue &saved : values)
        writes.append({QString::fromLatin1(keyName(saved.key)),
                       saved.typedText ? platform::profileValueReadingBack(saved.value) : saved.value});
    return writes;
}

}  // namespace

SaveResult Settings::save(const QList<SavedValue> &values, ChangeOrigin origin) {
    const QString &file = m_location.file;
    const QString &section = m_location.section;
    // A settings file deleted to start afresh is made again, so the settings the user saved are kept.
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!platform::writeProfileStrings(file, section, fileWrites(values))) return SaveResult::FileNotWritten;
    // The startup value comes from this Save when it holds one; otherwise the value in effect
    // decides, so a Save without the key still sets the desktop start again, e.g. with text "1" it
    // is turned on.
    const auto startup = std::find_if(values.begin(), values.end(), [](const SavedValue &saved) {
        return saved.key == Key::startWithDesktop;
    });
    const bool startWithDesktop =
        flagOf(startup != values.end() ? startup->value : text(Key::startWithDesktop));
    if (!platform::setStartWithDesktop(startWithDesktop, QCoreApplication::applicationFilePath())) {
        // The file goes back to the settings the program still runs with.
        QList<SavedValue> inEffect = values;
        for (SavedValue &saved : inEffect) saved.value = text(saved.key);
        platform::writeProfileStrings(file, section, fileWrites(inEffect));
        return SaveResult::StartupNotSet;
    }
    // Only now does memory change; each set announces its own change with the given origin, and an
    // unchanged value sends nothing.
    for (const SavedValue &saved : values) set(saved.key, saved.value, origin);
    return SaveResult::Saved;
}

void Settings::clear() {
    for (QString &value : m_values) value.clear();
}

double Settings::readNumber(Key key) const {
    return numericValue(text(key));
}

int Settings::readChoice(Key key) const {
    const QString &value = text(key);
    // Only plain ASCII digits count, at most 9 of them so toInt cannot overflow (999999999 fits an
    // int), and no leading zero except a lone "0"; e.g. "3" gives 3, while "03", "3.0", "" and a
    // non-ASCII digit give -1.
    const bool canonical =
        !value.isEmpty() && value.size() <= 9 &&
        std::all_of(value.begin(), value.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }) &&
        (value.size() == 1 || value.front() != QLatin1Char('0'));
    return canonical ? value.toInt() : -1;
}

QString Settings::textOfNumber(double value) {
    return shortNumberText(value);
}

bool Settings::booleanOf(const QString &text) {
    // A yes/no read as the font dialog's flag has always been read: "True" as the program writes it,
    // "true" as the key's default and older files spell it, or a number other than 0.
    if (text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    return numericValue(text) != 0;
}

Settings &settings() {
    // The failure is raised before any dereference, so no caller ever touches a null object.
    if (!g_programSettings) throwObjectNotSet();
    return *g_programSettings;
}

std::optional<Key> keyNamed(const QString &name) {
    // A linear search by the file's spelling; file-only names such as "unhide" give nothing.
    for (const SettingKey &entry : kSettingKeys)
        if (name == QLatin1String(entry.name)) return entry.key;
    return std::nullopt;
}

}  // namespace veyra
