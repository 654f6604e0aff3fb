// The cues' WAV reader on any bytes: what it accepts is whole frames of a
// format a sound server takes, found in the file as they are, and a file
// written back from what it read reads the same.

#include "core/feedback/wav_sound.h"
#include "fuzz_support.h"

#include "support/wav_bytes.h"

#include <cstdint>

namespace {

QByteArray written(const WavSound &sound)
{
    const int bits = sound.bytesPerFrame() / sound.channels * 8;
    const int tag = sound.format == WavSound::Format::Float32 ? 3 : 1;
    return riff(fmtChunk(tag, sound.channels, sound.rate, bits) + chunk("data", sound.samples));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<WavSound> sound = readWav(file);
    if (!sound)
        return 0;
    FUZZ_CHECK(sound->channels >= 1 && sound->channels <= 8, "%d channels", sound->channels);
    FUZZ_CHECK(sound->rate >= 1 && sound->rate <= 384000, "rate %d", sound->rate);
    FUZZ_CHECK(!sound->samples.isEmpty() && sound->samples.size() % sound->bytesPerFrame() == 0,
               "%lld bytes in frames of %d", qlonglong(sound->samples.size()),
               sound->bytesPerFrame());
    FUZZ_CHECK(file.indexOf(QByteArrayView(sound->samples)) >= 0, "samples not from the file");

    const std::optional<WavSound> again = readWav(written(*sound));
    FUZZ_CHECK(again && again->format == sound->format && again->rate == sound->rate
                   && again->channels == sound->channels && again->samples == sound->samples,
               "written back, it reads otherwise");
    return 0;
}
