// libFuzzer target for the settings-file reader and writer. Each input is a settings file, with the
// name, value and kind of one write taken from its last bytes. Beyond crashes and undefined behaviour
// it checks what must hold for any file: a write reads back, leaves every other key as it read before,
// keeps the file's byte-order mark, writing the same again changes nothing, and removing a key again and
// again ends with it gone.
#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/profile_file.h"

using veyra::platform::kProfileValueMaxChars;
using veyra::platform::ProfileSnapshot;
using veyra::platform::withProfileString;

namespace {

const QStringList kSections = {QStringLiteral("Software\\Veyra"), QStringLiteral(" SOFTWARE\\veyra\t"),
                               QStringLiteral("Other"), QString()};
const QStringList kKeys = {QStringLiteral("gaugeSize"), QStringLiteral("GAUGESIZE "),
                           QStringLiteral("noequals"),  QStringLiteral("k"),
                           QStringLiteral("j"),         QStringLiteral("a=b"),
                           QStringLiteral("[x]"),       QString()};
// The keys whose values a write must leave alone, unless it wrote that very key.
const QStringList kProbeSections = {QStringLiteral("Software\\Veyra"), QStringLiteral("Other")};
const QStringList kProbeKeys = {QStringLiteral("gaugeSize"), QStringLiteral("noequals"), QStringLiteral("k"),
                                QStringLiteral("j")};
const QByteArray kMarks[] = {QByteArrayLiteral("\xEF\xBB\xBF"), QByteArrayLiteral("\xFF\xFE"),
                             QByteArrayLiteral("\xFE\xFF")};

struct Write {
    QString section;
    QString key;
    std::optional<QString> value;
};

[[noreturn]] void fail(const char *what, const Write &write, const QByteArray &file) {
    std::fprintf(stderr, "%s\nsection [%s] key [%s] value [%s]\nfile, percent-encoded: %s\n", what,
                 qUtf8Printable(write.section), qUtf8Printable(write.key),
                 write.value ? qUtf8Printable(*write.value) : "(removed)",
                 file.toPercentEncoding().constData());
    std::abort();
}

// FuzzedDataProvider takes numbers from the end of the input, so a seed file stays the file.
QString textFromTheEnd(FuzzedDataProvider &input, size_t maxBytes) {
    QByteArray bytes;
    const size_t length = input.ConsumeIntegralInRange<size_t>(0, maxBytes);
    for (size_t i = 0; i < length; ++i) bytes.append(char(input.ConsumeIntegral<uint8_t>()));
    return QString::fromUtf8(bytes);
}

QString pick(FuzzedDataProvider &input, const QStringList &choices, size_t maxRandomBytes) {
    const size_t choice = input.ConsumeIntegralInRange<size_t>(0, size_t(choices.size()));
    return choice < size_t(choices.size()) ? choices[qsizetype(choice)]
                                           : textFromTheEnd(input, maxRandomBytes);
}

// A value that a read hands back exactly as written: printable ASCII, short, without blanks or a quote
// at either end.
bool readsBackAsWritten(const QString &value) {
    if (value.size() > kProfileValueMaxChars) return false;
    for (const QChar c : value)
        if (c.unicode() < 0x21 || c.unicode() > 0x7E) return false;
    return value.isEmpty() || (value.front() != u'"' && value.front() != u'\'');
}

bool sameName(const QString &a, const QString &b) {
    return a.trimmed().toCaseFolded() == b.trimmed().toCaseFolded();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider input(data, size);
    const QString section = pick(input, kSections, 12);
    const QString key = pick(input, kKeys, 12);
    const bool remove = input.ConsumeBool();
    const QString value = textFromTheEnd(input, 40);
    const std::vector<uint8_t> rest = input.ConsumeRemainingBytes<uint8_t>();
    const QByteArray file(reinterpret_cast<const char *>(rest.data()), qsizetype(rest.size()));

    const std::optional<QString> written = remove ? std::nullopt : std::optional<QString>(value);
    const Write write{section, key, written};

    const ProfileSnapshot before = ProfileSnapshot::fromFileContent(file);
    if (before.value(section, key).size() > kProfileValueMaxChars)
        fail("a read longer than allowed", write, file);
    const std::optional<QByteArray> updated = withProfileString(file, section, key, written);
    if (!updated) return 0;

    const ProfileSnapshot after = ProfileSnapshot::fromFileContent(*updated);
    // A removal takes out the first line of the key only, as on Windows; a second line of the same name
    // then reads, but only after a line has gone.
    if (remove && !after.value(section, key).isEmpty() && updated->size() >= file.size())
        fail("a removal took out no line but the key still reads", write, file);
    if (!remove && readsBackAsWritten(value) && after.value(section, key) != value)
        fail("a written value does not read back", write, file);

    for (const QString &otherSection : kProbeSections) {
        for (const QString &otherKey : kProbeKeys) {
            if (sameName(otherSection, section) && sameName(otherKey, key)) continue;
            if (before.value(otherSection, otherKey) != after.value(otherSection, otherKey))
                fail("a write changed another key", write, file);
        }
    }

    for (const QByteArray &mark : kMarks)
        if (file.startsWith(mark) && !updated->startsWith(mark))
            fail("a write dropped the byte-order mark", write, file);

    if (written) {
        if (withProfileString(*updated, section, key, written) != updated)
            fail("writing the same again changed the file", write, file);
    } else {
        // Each removal takes out one line of the key, so removing it again and again ends with it gone.
        QByteArray rest = *updated;
        for (;;) {
            const QByteArray next = *withProfileString(rest, section, key, std::nullopt);
            if (next == rest) break;
            if (next.size() >= rest.size()) fail("a removal made the file no shorter", write, file);
            rest = next;
        }
        if (!ProfileSnapshot::fromFileContent(rest).value(section, key).isEmpty())
            fail("a key removed until nothing changed still reads", write, file);
    }
    return 0;
}
