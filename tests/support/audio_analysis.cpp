/*
 * Turns a cue file into 16-bit samples and measures them: peak, sounding part, energy, and the
 * place where a known sound turns up in a recording. The filters give doubles, which firstReaching
 * and energy take, so a band can be timed or weighed by itself. Positions are sample indices with
 * the end exclusive. The filters start from silence on each call, so nothing carries over between
 * calls.
 */
#include "support/audio_analysis.h"

#include "core/feedback/wav_sound.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// One RBJ Butterworth section; two in a row make the Linkwitz-Riley filter.
struct Biquad
{
    // Already divided by a0 in make, so operator() needs no division.
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    static Biquad make(double hz, bool high)
    {
        const double w = 2 * std::numbers::pi * hz / sampleRate;
        const double q = 1 / std::numbers::sqrt2;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        const double a0 = 1 + alpha;
        const double side = high ? (1 + c) / 2 : (1 - c) / 2;
        const double middle = high ? -(1 + c) : 1 - c;
        return {side / a0, middle / a0, side / a0, -2 * c / a0, (1 - alpha) / a0};
    }

    double operator()(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

std::vector<double> filtered(std::span<const std::int16_t> samples, double hz, bool high)
{
    // Each section keeps its own last inputs and outputs, so two objects are needed though their
    // coefficients are equal. Each is 3 dB down at hz, the pair 6 dB.
    Biquad first = Biquad::make(hz, high);
    Biquad second = Biquad::make(hz, high);
    std::vector<double> out;
    out.reserve(samples.size());
    for (const std::int16_t s : samples)
        out.push_back(second(first(s)));
    return out;
}

} // namespace

std::vector<std::int16_t> readCueWav(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<WavSound> wav = readWav(file.readAll());
    if (!wav || wav->format != WavSound::Format::Signed16 || wav->channels != 1
        || wav->rate != sampleRate)
        return {};
    // Two bytes make a sample; an odd last byte is dropped.
    std::vector<std::int16_t> samples(std::size_t(wav->samples.size() / 2));
    qFromLittleEndian<std::int16_t>(wav->samples.constData(), qsizetype(samples.size()),
                                    samples.data());
    return samples;
}

int peakOf(std::span<const std::int16_t> samples)
{
    int peak = 0;
    // Widened to int, as -32768 becomes 32768, which 16 bits cannot hold.
    for (const std::int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

std::optional<Span> soundingSpan(std::span<const std::int16_t> samples, int threshold)
{
    const auto loud = [threshold](std::int16_t s) {
        return std::abs(int(s)) >= threshold;
    };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end())
        return std::nullopt;
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
    // The reverse distance is one past the last loud sample: 0, 5, -7, 0 with threshold 5 gives 1
    // to 3.
    return Span{first - samples.begin(), samples.rend() - last};
}

std::optional<qsizetype> firstReaching(std::span<const double> samples, double threshold)
{
    const auto it = std::find_if(samples.begin(), samples.end(),
                                 [threshold](double s) { return std::abs(s) >= threshold; });
    if (it == samples.end())
        return std::nullopt;
    return it - samples.begin();
}

Fit bestFit(std::span<const std::int16_t> expected, std::span<const std::int16_t> recorded,
            qsizetype offset, qsizetype maxLag)
{
    double expectedEnergy = 0;
    for (const std::int16_t e : expected)
        expectedEnergy += double(e) * e;
    Fit best;
    for (qsizetype at = offset - maxLag; at <= offset + maxLag; ++at) {
        double product = 0;
        double recordedEnergy = 0;
        for (qsizetype i = 0; i < qsizetype(expected.size()); ++i) {
            const qsizetype j = at + i;
            // Past either end the recording counts as silence, so `at` may be negative.
            const double r = j >= 0 && j < qsizetype(recorded.size()) ? recorded[j] : 0.0;
            product += expected[i] * r;
            recordedEnergy += r * r;
        }
        if (recordedEnergy > 0 && expectedEnergy > 0) {
            // Level cancels out: a copy at half level has product E/2 and recordedEnergy E/4, so
            // E/2 is divided by sqrt(E * E/4), giving 1.
            const double likeness = product / std::sqrt(expectedEnergy * recordedEnergy);
            // The earliest of equal places wins; if nothing scores above 0, the result stays
            // likeness 0 at offset 0.
            if (likeness > best.likeness)
                best = {likeness, at};
        }
    }
    return best;
}

std::vector<double> highPassed(std::span<const std::int16_t> samples, double hz)
{
    return filtered(samples, hz, true);
}

std::vector<double> lowPassed(std::span<const std::int16_t> samples, double hz)
{
    return filtered(samples, hz, false);
}

double energy(std::span<const double> samples, qsizetype begin, qsizetype end)
{
    begin = std::clamp<qsizetype>(begin, 0, qsizetype(samples.size()));
    // Clamped from `begin`, so a reversed range sums to 0.
    end = std::clamp<qsizetype>(end, begin, qsizetype(samples.size()));
    double sum = 0;
    for (qsizetype i = begin; i < end; ++i)
        sum += samples[i] * samples[i];
    return sum;
}
