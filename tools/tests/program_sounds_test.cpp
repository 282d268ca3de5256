// The sounds the build synthesises: the format the players expect, a short length, audible
// and unclipped, and silent at both ends so that they start and stop without a click.
#include <QFile>
#include <QtEndian>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "support/test_support.h"

namespace {

// Holds the format fields the test compares and the data chunk as signed 16-bit samples;
// everything stays zero or empty until readWave fills it.
struct Wave {
    quint16 format = 0, channels = 0, bitsPerSample = 0;
    quint32 sampleRate = 0;
    QVector<qint16> samples;
};

// Reads a canonical RIFF/WAVE file chunk by chunk; returns false when it is not one.
bool readWave(const QByteArray &bytes, Wave &wave) {
    // The 12-byte RIFF header must be present: "RIFF", a size that is not read, then "WAVE".
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return false;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    bool haveFormat = false, haveData = false;
    // Each chunk is an 8-byte header, a four-byte id and a little-endian size, followed by its
    // body; a size running past the end rejects the whole file.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(data + at + 4);
        const qsizetype body = at + 8;
        if (body + qsizetype(size) > bytes.size()) return false;
        // Fields sit at fixed body offsets: format 0, channels 2, rate 4 and bits 14, while bytes
        // 8..13 are skipped.
        if (id == "fmt " && size >= 16) {
            wave.format = qFromLittleEndian<quint16>(data + body);
            wave.channels = qFromLittleEndian<quint16>(data + body + 2);
            wave.sampleRate = qFromLittleEndian<quint32>(data + body + 4);
            wave.bitsPerSample = qFromLittleEndian<quint16>(data + body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // Bytes are read in pairs as little-endian 16-bit values, whatever the fmt chunk says,
            // and an odd trailing byte is dropped.
            for (quint32 i = 0; i + 1 < size; i += 2)
                wave.samples.append(qFromLittleEndian<qint16>(data + body + i));
            haveData = true;
        }
        // Odd chunks carry a pad byte, so a size of 5 advances 6; a 16-byte chunk at 12 moves the
        // cursor to 36.
        at = body + size + (size & 1);
    }
    // Both chunks must appear; a repeated fmt overwrites the fields and a repeated data chunk
    // appends more samples.
    return haveFormat && haveData;
}

}  // namespace

class ProgramSoundsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachSoundIsAShortCleanMonoClip_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("the lock click is a short clean clip") << "lock.wav";
        QTest::newRow("the ting chime is a short clean clip") << "ting.wav";
        QTest::newRow("the till chime is a short clean clip") << "till.wav";
    }
    void eachSoundIsAShortCleanMonoClip() {
        QFETCH(QString, name);
        QFile file(veyra::test::programDir() + QStringLiteral("/resources/sounds/") + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name + " is missing"));
        Wave wave;
        QVERIFY2(readWave(file.readAll(), wave), qPrintable(name + " is not a WAVE file"));
        QCOMPARE(wave.format, quint16(1));
        QCOMPARE(wave.channels, quint16(1));
        QCOMPARE(wave.sampleRate, quint32(44100));
        QCOMPARE(wave.bitsPerSample, quint16(16));

        // With one channel the sample count is the frame count, so 8820 samples at 44100 Hz are
        // 0.2 s.
        const double seconds = double(wave.samples.size()) / wave.sampleRate;
        QVERIFY2(seconds >= 0.1 && seconds <= 0.5, qPrintable(QStringLiteral("%1 s").arg(seconds)));

        int peak = 0;
        for (qint16 s : wave.samples) peak = std::max(peak, std::abs(int(s)));
        // Bounds within the 32767 full scale of 16-bit samples.
        QVERIFY2(peak > 3000, qPrintable(QStringLiteral("too quiet: peak %1").arg(peak)));
        QVERIFY2(peak < 32000, qPrintable(QStringLiteral("clipped: peak %1").arg(peak)));

        // The first and last milliseconds ramp from and to silence.
        QVERIFY(std::abs(int(wave.samples.first())) < 100);
        // The 0.1 s minimum guarantees 4410 samples, so first(), last() and the twenty indices
        // below stay in range.
        QVERIFY(std::abs(int(wave.samples.last())) < 100);
        // Twenty samples are about 0.45 ms at 44100 Hz, and each must stay under a quarter of the
        // peak.
        for (int i = 0; i < 20; ++i) {
            QVERIFY(std::abs(int(wave.samples.at(i))) < peak / 4);
            QVERIFY(std::abs(int(wave.samples.at(wave.samples.size() - 1 - i))) < peak / 4);
        }
    }
};

QTEST_GUILESS_MAIN(ProgramSoundsTest)
#include "program_sounds_test.moc"
