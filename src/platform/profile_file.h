#pragma once
// Reading and writing one "key=value" in a sectioned profile (INI) file, with the behaviour users of
// Windows profile files expect: section and key names match without regard to case, blanks around
// names and values are ignored, a pair of matching quotes around a value is dropped when read, a
// missing section is appended, and every other byte of the file survives a write unchanged.
//
// A file may be in UTF-8, with or without a byte-order mark, or in UTF-16 with its mark, and a line may
// end in LF, CRLF or a lone CR; a write keeps all of these as they are.
//
// Writes are crash-safe: the new content goes to a temporary file beside the old one, is flushed to
// disk and renamed over it, so a crash leaves either the old file or the new one. Writers are
// serialised through a lock file beside the settings file, so two processes writing different keys at
// the same time both keep their key.
#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace veyra::platform {

// Longest value handed back by a read; a longer one is cut, never in the middle of a character.
inline constexpr int kProfileValueMaxChars = 499;

// How long a write waits for another process's write to the same file to finish.
inline constexpr std::chrono::milliseconds kProfileLockWait{5000};

// One value, or "" when the file, the section or the key is missing or the value is empty. Only the first
// section of that name is searched and the first key of that name in it wins. Bytes that are not UTF-8
// read as replacement characters. A path that is not a regular file (a folder, a FIFO, a device) is
// never opened and reads as a missing file.
QString readProfileString(const QString &filePath, const QString &section, const QString &key);

// Writes one value; std::nullopt removes the key (its section header stays). A missing file is created
// when its folder exists. The value ends at its first NUL, and CR and LF in it are written as blanks, so
// a value always stays one line. Returns false when nothing could be written (missing folder, read-only
// file, a path that is not a regular file, lock not obtained within lockWait, an empty section or key
// name, or a name that would read back as a different line): the file then holds what it held before.
// When the folder takes no temporary file but the file may be written, the file is rewritten in place
// under the lock, which a crash in the middle could tear, rather than not saving at all.
bool writeProfileString(const QString &filePath, const QString &section, const QString &key,
                        const std::optional<QString> &value,
                        std::chrono::milliseconds lockWait = kProfileLockWait);

// What to write for a value so that a read gives it back exactly: the value itself, or, when a read
// would drop the blanks at its ends or a pair of matching quotes around it, the value in double quotes,
// which a read drops again (" x " is written "" x "", "a" is written ""a""). So the file stays readable
// by the same rules, and a value saved again does not lose a little more each time.
QString profileValueReadingBack(const QString &value);

// The bytes of a profile file after writing one value, as writeProfileString would leave them; std::nullopt
// for names it refuses. The file keeps its encoding and byte-order mark.
std::optional<QByteArray> withProfileString(const QByteArray &fileBytes, const QString &section,
                                            const QString &key, const std::optional<QString> &value);

// The file read once, for reading many keys at start-up without reading the file many times; value()
// answers exactly what readProfileString would have for the file as it was at load. A large file stays
// quick: sections are found in one pass and a section's keys are indexed when it is first asked for.
class ProfileSnapshot {
public:
    static ProfileSnapshot load(const QString &filePath);
    // The snapshot of a file with these bytes, or of a missing one.
    static ProfileSnapshot fromFileContent(const std::optional<QByteArray> &fileBytes);
    bool exists() const { return m_exists; }
    QString value(const QString &section, const QString &key) const;

private:
    struct Index;
    QByteArray m_content;
    std::shared_ptr<Index> m_index;  // shared by copies; fills in lazily, under its own lock
    bool m_exists = false;
};

}  // namespace veyra::platform
