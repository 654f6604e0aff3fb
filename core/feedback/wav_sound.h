#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The samples of a WAV file as an audio server takes them: interleaved,
// little-endian, whole frames only.
struct WavSound
{
    enum class Format { Unsigned8, Signed16, Signed24, Signed32, Float32 };

    Format format = Format::Signed16;
    int rate = 0;
    int channels = 0;
    QByteArray samples;

    int bytesPerFrame() const;
};

// Reads uncompressed PCM or float WAV data (also in the extensible header).
// A file cut short keeps the whole frames it has; a compressed, empty or
// malformed one gives nothing.
std::optional<WavSound> readWav(QByteArrayView file);
