/*
 * Turns a failure into one message text and hands it to the presenter, which logs it with qWarning
 * until setErrorPresenter replaces it. reportCurrentException rethrows the exception being
 * handled, sorts it into a ProgramError, an out-of-memory or another exception, and gives each
 * kind a number. reportError then builds the text. For repeating failures it shows each distinct
 * text only once, until forgetShownRepeatingErrors empties the set.
 */
#include "core/error_report.h"

#include <QSet>
#include <new>

#include "core/shown_errors.h"

namespace veyra {
namespace {

const char *kindText(HolderKind kind) {
    switch (kind) {
        case HolderKind::Module:
            return "Module";
        case HolderKind::Form:
            return "Form";
        case HolderKind::ClassModule:
            return "Class Module";
    }
    // Reached only by a value outside the three enumerators, such as one made by a cast.
    return "Module";
}

ErrorPresenter &presenter() {
    static ErrorPresenter shown = [](const QString &text) { qWarning("%s", qUtf8Printable(text)); };
    return shown;
}

QSet<QString> &repeatingShown() {
    static QSet<QString> shown;
    return shown;
}

}  // namespace

void setErrorPresenter(ErrorPresenter replacement) {
    presenter() = replacement;
}

ProgramError::ProgramError(int number, const QString &description)
    : std::runtime_error(description.toStdString()), m_number(number) {}

void throwObjectNotSet() {
    throw ProgramError(errors::kObjectNotSet,
                       QStringLiteral("Object variable or With block variable not set"));
}

QString errorMessageText(int number, const QString &description, const Procedure &where) {
    return QStringLiteral("Error %1 (%2) in procedure %3 of %4 %5")
        .arg(number)
        .arg(description, QString::fromLatin1(where.name), QString::fromLatin1(kindText(where.holder.kind)),
             QString::fromLatin1(where.holder.name));
}

void reportError(int number, const QString &description, const Procedure &where, bool repeating) {
    const QString text = errorMessageText(number, description, where);
    if (repeating) {
        // The key is the whole message text, so the same failure reported under another procedure
        // is shown once more under that name.
        if (repeatingShown().contains(text)) return;
        repeatingShown().insert(text);
    }
    presenter()(text);
}

void forgetShownRepeatingErrors() {
    repeatingShown().clear();
}

void reportCurrentException(const Procedure &where, bool repeating) {
    try {
        // Rethrows the exception in flight; with no exception being handled this calls
        // std::terminate, so it is only called from a catch block.
        throw;
    } catch (const ProgramError &e) {
        reportError(e.number(), e.description(), where, repeating);
    } catch (const std::bad_alloc &) {
        reportError(errors::kOutOfMemory, QStringLiteral("Out of memory"), where, repeating);
    } catch (const std::exception &e) {
        reportError(errors::kInvalidCall, QString::fromUtf8(e.what()), where, repeating);
    } catch (...) {
        reportError(errors::kInvalidCall, QStringLiteral("Unknown failure"), where, repeating);
    }
}

}  // namespace veyra
