#include "core/random_source.h"

#include <chrono>
#include <cmath>
#include <limits>

ClockSeededRandom::ClockSeededRandom()
    : ClockSeededRandom(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()))
{}

ClockSeededRandom::ClockSeededRandom(std::uint64_t seed)
    : m_engine(seed)
{}

double ClockSeededRandom::next()
{
    // The top 53 bits make an exact double in [0, 1); generate_canonical may
    // round up to 1.0.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

float nextSingle(RandomSource &source)
{
    const float r = static_cast<float>(source.next());
    return r < 1.0f ? r : std::nextafter(1.0f, 0.0f);
}

int drawBelow(RandomSource &source, int n)
{
    const int k = static_cast<int>(std::floor(source.next() * n));
    return k < n ? k : n - 1;
}
