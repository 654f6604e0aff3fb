#pragma once

#include <chrono>

// The benchmarks' one clock, and the milliseconds they report between two
// of its readings.
using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}
