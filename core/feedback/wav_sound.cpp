#include "core/feedback/wav_sound.h"

#include <QtEndian>

namespace {

constexpr quint16 formatPcm = 1;
constexpr quint16 formatFloat = 3;
constexpr quint16 formatExtensible = 0xFFFE;
// What audio servers accept, far beyond any cue.
constexpr int maxChannels = 8;
constexpr int maxRate = 384000;

quint16 u16(QByteArrayView data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.data() + at);
}

quint32 u32(QByteArrayView data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.data() + at);
}

std::optional<WavSound::Format> formatOf(quint16 tag, int bits)
{
    if (tag == formatPcm) {
        switch (bits) {
        case 8:
            return WavSound::Format::Unsigned8;
        case 16:
            return WavSound::Format::Signed16;
        case 24:
            return WavSound::Format::Signed24;
        case 32:
            return WavSound::Format::Signed32;
        default:
            return std::nullopt;
        }
    }
    if (tag == formatFloat && bits == 32)
        return WavSound::Format::Float32;
    return std::nullopt;
}

} // namespace

int WavSound::bytesPerFrame() const
{
    switch (format) {
    case Format::Unsigned8:
        return channels;
    case Format::Signed16:
        return 2 * channels;
    case Format::Signed24:
        return 3 * channels;
    case Format::Signed32:
    case Format::Float32:
        return 4 * channels;
    }
    return 0;
}

std::optional<WavSound> readWav(QByteArrayView file)
{
    if (file.size() < 12 || file.first(4) != "RIFF" || file.sliced(8, 4) != "WAVE")
        return std::nullopt;

    std::optional<WavSound> sound;
    qsizetype at = 12;
    while (file.size() - at >= 8) {
        const QByteArrayView id = file.sliced(at, 4);
        const qsizetype declared = u32(file, at + 4);
        at += 8;
        const qsizetype size = std::min(declared, file.size() - at);
        const QByteArrayView body = file.sliced(at, size);

        if (id == "fmt ") {
            if (body.size() < 16)
                return std::nullopt;
            quint16 tag = u16(body, 0);
            const int channels = u16(body, 2);
            const qint64 rate = u32(body, 4);
            const int bits = u16(body, 14);
            if (tag == formatExtensible) {
                // The sub-format's first two bytes are the plain format tag.
                if (body.size() < 26)
                    return std::nullopt;
                tag = u16(body, 24);
            }
            const std::optional<WavSound::Format> format = formatOf(tag, bits);
            if (!format || channels < 1 || channels > maxChannels || rate < 1 || rate > maxRate)
                return std::nullopt;
            sound = WavSound{*format, int(rate), channels, {}};
        } else if (id == "data") {
            // The format comes first in every file a player can read.
            if (!sound)
                return std::nullopt;
            const qsizetype frame = sound->bytesPerFrame();
            const qsizetype whole = size - size % frame;
            if (whole == 0)
                return std::nullopt;
            sound->samples = body.first(whole).toByteArray();
            return sound;
        }
        // Chunks are padded to an even length.
        if (declared > file.size() - at)
            break;
        at += declared + (declared & 1);
    }
    return std::nullopt;
}
