#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Small measurements on 16-bit mono sound at 44100 Hz, for the sound tests.

constexpr int sampleRate = 44100;

constexpr qsizetype samplesIn(int milliseconds)
{
    return qsizetype(milliseconds) * sampleRate / 1000;
}

constexpr double millisecondsOf(qsizetype samples)
{
    return 1000.0 * double(samples) / sampleRate;
}

// The samples of a PCM 16-bit mono 44100 Hz WAV file; empty if it is not one.
std::vector<std::int16_t> readCueWav(const QString &path);

int peakOf(std::span<const std::int16_t> samples);

// From the first to just past the last sample reaching `threshold`.
struct Span
{
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype length() const { return end - begin; }
};
std::optional<Span> soundingSpan(std::span<const std::int16_t> samples, int threshold);
std::optional<qsizetype> firstReaching(std::span<const double> samples, double threshold);

// Where `expected` fits best in `recorded`, looking within `maxLag` either way
// of index `offset`, and how well: likeness 1 is a perfect match at any level.
struct Fit
{
    double likeness = 0;
    qsizetype offset = 0;
};
Fit bestFit(std::span<const std::int16_t> expected, std::span<const std::int16_t> recorded,
            qsizetype offset, qsizetype maxLag);

// Fourth-order Linkwitz-Riley filters, to split chimes from low tones.
std::vector<double> highPassed(std::span<const std::int16_t> samples, double hz);
std::vector<double> lowPassed(std::span<const std::int16_t> samples, double hz);

double energy(std::span<const double> samples, qsizetype begin, qsizetype end);
