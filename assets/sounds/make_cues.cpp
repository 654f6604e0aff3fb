// Synthesises the program's sound cues (core/feedback/cue.h) into a folder:
// four right-answer chimes and one wrong-answer tone, PCM 16-bit mono 44100 Hz.
//
// The build runs it (target numbrillo_cues) into BUILD/bin/suoni. To make
// them again by hand:
//     cmake --build BUILD --target numbrillo_cues
// or run the tool itself with the folder to write into:
//     BUILD/assets/sounds/make_cues BUILD/bin/suoni
//
// Right-answer chimes are bright (every note at G5, 784 Hz, or above); the
// wrong-answer tone is low (notes below 300 Hz, harmonics below 600 Hz). The
// sound tests rely on that split to tell the two apart in a recording.

#include "core/feedback/cue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int sampleRate = 44100;
// Some players stop 20-100 ms before the end of a file: keep that part silent.
constexpr double silentTail = 0.15;

struct Note
{
    double hz;
    double start;  // seconds
    double length; // seconds, fade-out included
    double gain;
};

struct Voice
{
    double attack;    // seconds; a raised cosine, so no click
    double decay;     // time constant of the exponential decay, seconds
    double harmonic2; // level of the octave partial, which dies away faster
    double harmonic3;
};

constexpr Voice bell{0.006, 0.16, 0.25, 0.06};
constexpr Voice soft{0.025, 0.28, 0.20, 0.0};

constexpr double release = 0.02; // every note ends with a short fade to zero

struct Recipe
{
    Voice voice;
    double peakDb;
    std::vector<Note> notes;
};

double noteSample(const Note &note, const Voice &voice, double t)
{
    using std::numbers::pi;
    double envelope = std::exp(-t / voice.decay);
    if (t < voice.attack)
        envelope *= 0.5 - 0.5 * std::cos(pi * t / voice.attack);
    const double untilEnd = note.length - t;
    if (untilEnd < release)
        envelope *= 0.5 - 0.5 * std::cos(pi * std::max(untilEnd, 0.0) / release);
    const double phase = 2 * pi * note.hz * t;
    const double partials =
        std::sin(phase) + voice.harmonic2 * std::exp(-t / voice.decay) * std::sin(2 * phase)
        + voice.harmonic3 * std::exp(-2 * t / voice.decay) * std::sin(3 * phase);
    return note.gain * envelope * partials;
}

std::vector<std::int16_t> render(const Recipe &cue)
{
    double end = 0;
    for (const Note &note : cue.notes)
        end = std::max(end, note.start + note.length);
    const auto soundLength = static_cast<std::size_t>(std::ceil(end * sampleRate));
    const auto total = soundLength + static_cast<std::size_t>(silentTail * sampleRate);

    std::vector<double> mix(soundLength, 0.0);
    for (const Note &note : cue.notes) {
        const auto first = static_cast<std::size_t>(std::lround(note.start * sampleRate));
        const auto count = static_cast<std::size_t>(note.length * sampleRate);
        for (std::size_t i = 0; i < count && first + i < soundLength; ++i)
            mix[first + i] += noteSample(note, cue.voice, double(i) / sampleRate);
    }

    // Every cue at a set peak: loud enough, with headroom, never clipped.
    double peak = 0;
    for (const double x : mix)
        peak = std::max(peak, std::abs(x));
    const double scale = std::pow(10.0, cue.peakDb / 20) * 32767 / peak;
    std::vector<std::int16_t> samples(total, 0);
    for (std::size_t i = 0; i < soundLength; ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(mix[i] * scale));
    return samples;
}

void putLe(std::ofstream &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool writeWav(const std::filesystem::path &path, const std::vector<std::int16_t> &samples)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);             // fmt chunk size
    putLe(out, 1, 2);              // PCM
    putLe(out, 1, 2);              // mono
    putLe(out, sampleRate, 4);     // frames per second
    putLe(out, sampleRate * 2, 4); // bytes per second
    putLe(out, 2, 2);              // bytes per frame
    putLe(out, 16, 2);             // bits per sample
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (const std::int16_t s : samples)
        putLe(out, static_cast<std::uint16_t>(s), 2);
    return bool(out.flush());
}

// Note frequencies in Hz.
constexpr double G5 = 783.99, A5 = 880.00, B5 = 987.77, C6 = 1046.50, Cs6 = 1108.73, D6 = 1174.66,
                 E6 = 1318.51, G6 = 1567.98;
constexpr double A3 = 220.00, D4 = 293.66;

// In the order of Cue.
std::array<Recipe, cueCount> recipes()
{
    return {{
        // A rising major triad, evenly spaced.
        {bell, -4, {{G5, 0.00, 0.36, 0.8}, {C6, 0.11, 0.36, 0.8}, {E6, 0.22, 0.40, 1.0}}},
        // Two notes a fifth apart, slower.
        {bell, -4, {{C6, 0.00, 0.40, 0.8}, {G6, 0.15, 0.42, 0.9}}},
        // A quick four-note sparkle up an octave.
        {bell,
         -4,
         {{G5, 0.00, 0.28, 0.7},
          {B5, 0.065, 0.28, 0.7},
          {D6, 0.13, 0.28, 0.75},
          {G6, 0.195, 0.42, 0.9}}},
        // A single note answered by a two-note chord.
        {bell, -4, {{A5, 0.00, 0.30, 0.9}, {Cs6, 0.13, 0.42, 0.7}, {E6, 0.13, 0.42, 0.6}}},
        // Two low notes falling a fourth, soft and unhurried: "oh-oh", not a buzzer.
        {soft, -6, {{D4, 0.00, 0.28, 0.9}, {A3, 0.24, 0.36, 1.0}}},
    }};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_cues FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "make_cues: cannot create " << folder << ": " << error.message() << '\n';
        return 1;
    }
    const std::array<Recipe, cueCount> all = recipes();
    for (const Cue cue : allCues) {
        const std::filesystem::path file = folder / cueFile(cue);
        if (!writeWav(file, render(all[cueIndex(cue)]))) {
            std::cerr << "make_cues: cannot write " << file << '\n';
            return 1;
        }
    }
    return 0;
}
