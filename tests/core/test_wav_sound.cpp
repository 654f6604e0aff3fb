// Reading the cues' WAV files into samples for the sound server: the formats
// players accept, files cut short, and what is not a sound at all.

#include "core/feedback/wav_sound.h"

#include "support/wav_bytes.h"

#include <QTest>

namespace {

// WAVE_FORMAT_EXTENSIBLE, with the plain tag as its sub-format.
QByteArray extensible(int subTag, int channels, int rate, int bits)
{
    // One frame holds a sample for each channel: 2 channels * 16 bits / 8 = 4 bytes.
    const int frame = channels * bits / 8;
    const QByteArray guidTail = QByteArray::fromHex("000000001000800000aa00389b71");
    // The 22 announces the bytes that follow it: 2 for the valid bits, 4 for the speaker mask and
    // 16 for the sub-format GUID, made of the 2-byte tag and the 14-byte tail. The byte rate is
    // multiplied in 64 bits, so a high rate cannot overflow an int.
    return chunk("fmt ", le16(0xFFFE) + le16(channels) + le32(rate) + le32(qint64(rate) * frame)
                             + le16(frame) + le16(bits) + le16(22) + le16(bits) + le32(3)
                             + le16(subTag) + guidTail);
}

} // namespace

class TestWavSound : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void rejects_data();
    void rejects();
};

void TestWavSound::reads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QByteArray>("samples");

    const QByteArray four = QByteArray::fromHex("01020304");
    // The format travels through the table as a plain int, and reads() casts the result the same
    // way before comparing.
    const auto f = [](WavSound::Format format) {
        return int(format);
    };
    QTest::newRow("16-bit mono, as the cues")
        << riff(fmtChunk(1, 1, 44100, 16) + chunk("data", four)) << f(WavSound::Format::Signed16)
        << 44100 << 1 << four;
    QTest::newRow("8-bit stereo") << riff(fmtChunk(1, 2, 22050, 8) + chunk("data", four))
                                  << f(WavSound::Format::Unsigned8) << 22050 << 2 << four;
    // A 24-bit mono frame takes 3 bytes, so the data needs six bytes for two whole frames; the
    // four used elsewhere would lose one.
    QTest::newRow("24-bit mono") << riff(fmtChunk(1, 1, 48000, 24)
                                         + chunk("data", QByteArray::fromHex("010203040506")))
                                 << f(WavSound::Format::Signed24) << 48000 << 1
                                 << QByteArray::fromHex("010203040506");
    QTest::newRow("32-bit float") << riff(fmtChunk(3, 1, 8000, 32) + chunk("data", four))
                                  << f(WavSound::Format::Float32) << 8000 << 1 << four;
    QTest::newRow("extensible 16-bit stereo")
        << riff(extensible(1, 2, 44100, 16) + chunk("data", four)) << f(WavSound::Format::Signed16)
        << 44100 << 2 << four;
    // RIFF pads a chunk of odd length with a byte that its size does not count. A reader that
    // forgets to skip it after the 3-byte LIST would look for the format one byte too early.
    QTest::newRow("other chunks, one of odd length, before and between")
        << riff(chunk("LIST", "abc") + fmtChunk(1, 1, 44100, 16) + chunk("fact", le32(2))
                + chunk("data", four))
        << f(WavSound::Format::Signed16) << 44100 << 1 << four;
    // The header promises 100 bytes but six are there. With 4-byte frames only the first four
    // bytes form a whole frame, so the last two are dropped.
    QTest::newRow("data cut short: the whole frames there are")
        << riff(fmtChunk(1, 2, 44100, 16) + chunk("data", four + "\x05\x06", 100))
        << f(WavSound::Format::Signed16) << 44100 << 2 << four;
    QTest::newRow("a half frame at the end is dropped")
        << riff(fmtChunk(1, 1, 44100, 16) + chunk("data", four + "\x05"))
        << f(WavSound::Format::Signed16) << 44100 << 1 << four;
}

void TestWavSound::reads()
{
    QFETCH(QByteArray, file);
    QFETCH(int, format);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(QByteArray, samples);

    const std::optional<WavSound> sound = readWav(file);
    // QVERIFY leaves the test on failure, so the lines below read the sound only when there is
    // one.
    QVERIFY(sound);
    QCOMPARE(int(sound->format), format);
    QCOMPARE(sound->rate, rate);
    QCOMPARE(sound->channels, channels);
    QCOMPARE(sound->samples, samples);
}

void TestWavSound::rejects_data()
{
    QTest::addColumn<QByteArray>("file");

    const QByteArray four = QByteArray::fromHex("01020304");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not RIFF") << QByteArray("RIFX....WAVE").append(fmtChunk(1, 1, 44100, 16));
    QTest::newRow("RIFF but not WAVE") << QByteArray("RIFF....AVI ").append(chunk("data", four));
    QTest::newRow("no data") << riff(fmtChunk(1, 1, 44100, 16));
    // Samples mean nothing until the format is known, so a format that comes after the data does
    // not count.
    QTest::newRow("data before its format")
        << riff(chunk("data", four) + fmtChunk(1, 1, 44100, 16));
    QTest::newRow("no sample in data") << riff(fmtChunk(1, 1, 44100, 16) + chunk("data", {}));
    // Two bytes are only half of a 4-byte stereo frame, so no whole frame is left to play.
    QTest::newRow("less than a frame")
        << riff(fmtChunk(1, 2, 44100, 16) + chunk("data", "\x01\x02"));
    QTest::newRow("compressed (ADPCM)") << riff(fmtChunk(2, 1, 44100, 4) + chunk("data", four));
    QTest::newRow("12-bit") << riff(fmtChunk(1, 1, 44100, 12) + chunk("data", four));
    // Eight bytes make one full 64-bit frame, so the sample width is the reason for refusal, not a
    // lack of data.
    QTest::newRow("64-bit float") << riff(fmtChunk(3, 1, 44100, 64) + chunk("data", four + four));
    QTest::newRow("no channel") << riff(fmtChunk(1, 0, 44100, 16) + chunk("data", four));
    // Nine bytes are one full frame of nine 8-bit channels, so only the channel count can make
    // this fail.
    QTest::newRow("nine channels")
        << riff(fmtChunk(1, 9, 44100, 8) + chunk("data", four + four + "x"));
    QTest::newRow("rate 0") << riff(fmtChunk(1, 1, 0, 16) + chunk("data", four));
    QTest::newRow("rate beyond any server")
        << riff(fmtChunk(1, 1, 1000000, 16) + chunk("data", four));
    QTest::newRow("format chunk too short")
        << riff(chunk("fmt ", le16(1) + le16(1)) + chunk("data", four));
    // The claimed size lies 15 below the largest 32-bit int, so adding it to a position in the
    // file overflows unless the sum is wider or the size is first compared with the bytes left.
    QTest::newRow("chunk larger than the file")
        << riff(fmtChunk(1, 1, 44100, 16) + chunk("LIST", "ab", 0x7FFFFFF0) + chunk("data", four));
    // Read as a chunk, the text gives " thi" as the name and "s is" as the size, 0x73692073 in
    // little-endian, far more than the file holds.
    QTest::newRow("text, as a broken cue") << QByteArray("RIFF....WAVE this is not a sound at all");
}

void TestWavSound::rejects()
{
    QFETCH(QByteArray, file);
    QVERIFY(!readWav(file));
}

QTEST_APPLESS_MAIN(TestWavSound)
#include "test_wav_sound.moc"
