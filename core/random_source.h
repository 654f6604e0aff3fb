#pragma once

#include <cstdint>
#include <random>

// The program's one source of chance. Every draw is uniform in [0, 1); tests
// inject a scripted source so that boards and cues are known in advance.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

// Seeded from the clock once, so that two runs draw different sequences.
class ClockSeededRandom final : public RandomSource
{
public:
    ClockSeededRandom();
    explicit ClockSeededRandom(std::uint64_t seed);
    double next() override;

private:
    std::mt19937_64 m_engine;
};

// A single-precision draw. Rounding a double just below 1 to float gives 1.0f,
// which would index past the end of a table: keep it below 1.
float nextSingle(RandomSource &source);

// The largest whole number not above r × n, for n > 0: always 0 to n − 1.
int drawBelow(RandomSource &source, int n);
