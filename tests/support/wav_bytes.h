#pragma once

// WAV files written byte by byte, as the tests and the fuzzer of the WAV
// reader need them: any chunk, any declared size, any format fields.

#include <QByteArray>
#include <QtEndian>

inline QByteArray le16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

inline QByteArray le32(qint64 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(quint32(value), bytes.data());
    return bytes;
}

// A chunk, padded to an even length; `declared` may claim another size.
inline QByteArray chunk(const char *id, const QByteArray &body, qint64 declared = -1)
{
    QByteArray out = QByteArray(id) + le32(declared < 0 ? body.size() : declared) + body;
    if (body.size() % 2)
        out += '\0';
    return out;
}

// The plain format chunk: tag 1 for PCM, 3 for float.
inline QByteArray fmtChunk(int tag, int channels, int rate, int bits)
{
    const int frame = channels * bits / 8;
    return chunk("fmt ", le16(tag) + le16(channels) + le32(rate) + le32(qint64(rate) * frame)
                             + le16(frame) + le16(bits));
}

inline QByteArray riff(const QByteArray &chunks)
{
    return "RIFF" + le32(4 + chunks.size()) + "WAVE" + chunks;
}
