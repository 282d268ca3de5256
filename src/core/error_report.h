#pragma once
// The program's one way of reporting an unexpected failure: every procedure traps its own failures and
// shows "Error N (description) in procedure P of Module M"; nothing is thrown past a procedure.
#include <QString>
#include <stdexcept>
#include <type_traits>

#include "core/trap_sites.h"

namespace veyra {

// A failure with the numbers users of the original program know (53 file not found, 91 object not set).
class ProgramError : public std::runtime_error {
public:
    ProgramError(int number, const QString &description);
    int number() const { return m_number; }
    QString description() const { return QString::fromUtf8(what()); }

private:
    int m_number;
};

namespace errors {
inline constexpr int kInvalidCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kFileNotFound = 53;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kObjectNotSet = 91;
inline constexpr int kInvalidPropertyValue = 380;
}  // namespace errors

QString errorMessageText(int number, const QString &description, const Procedure &where);

// Throws the "object not set" failure: code that cannot go on without an object that is not there.
[[noreturn]] void throwObjectNotSet();

// Where failure messages go. The dialog layer installs its message box at start-up; until then (and in
// programs without a user interface) they go to the log.
using ErrorPresenter = void (*)(const QString &text);
void setErrorPresenter(ErrorPresenter presenter);

// Shows the message box for a failure. A failure repeating on every timer tick is shown once:
// pass repeating = true from tick handlers and an identical message is not shown again.
void reportError(int number, const QString &description, const Procedure &where, bool repeating = false);

// Reports the exception currently being handled (call from a catch block).
void reportCurrentException(const Procedure &where, bool repeating = false);

// Runs body; a failure is reported and the fallback returned ("message, then leave").
template <typename Body, typename Result = std::invoke_result_t<Body>>
Result trapped(const Procedure &where, Body &&body, Result fallback = Result()) {
    try {
        return body();
    } catch (...) {
        reportCurrentException(where);
        return fallback;
    }
}

template <typename Body>
void trappedVoid(const Procedure &where, Body &&body, bool repeating = false) {
    try {
        body();
    } catch (...) {
        reportCurrentException(where, repeating);
    }
}

// For the procedures that carry on with their next statement after a failure: each statement is
// wrapped on its own.
#define VEYRA_STEP(where, ...) ::veyra::trappedVoid(where, [&] { __VA_ARGS__; })
// The same in a timer tick handler, where a failure would repeat on every tick.
#define VEYRA_TICK_STEP(where, ...) \
    ::veyra::trappedVoid(           \
        where, [&] { __VA_ARGS__; }, true)

}  // namespace veyra
