#pragma once

#include "core/random_source.h"

#include <initializer_list>
#include <vector>

// Plays back known draws. Running out is a test failure: the order and number
// of draws are part of the behaviour.
class ScriptedRandom final : public RandomSource
{
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> draws);

    void push(double draw) { m_draws.push_back(draw); }
    void push(std::initializer_list<double> draws);
    // The draw that gives index k of n (the middle of its interval).
    static double forIndex(int k, int n) { return (k + 0.5) / n; }
    void pushIndex(int k, int n) { push(forIndex(k, n)); }
    // The draw that gives background index 1 to 18 of the colour table.
    static double forColour(int index) { return forIndex(index - 1, 18); }

    double next() override;
    std::size_t remaining() const { return m_draws.size() - m_position; }
    std::size_t used() const { return m_position; }

    // For a test that stops before the screen takes every draw given to it.
    void allowLeftover() { m_leftoverAllowed = true; }
    bool leftoverAllowed() const { return m_leftoverAllowed; }

private:
    std::vector<double> m_draws;
    std::size_t m_position = 0;
    bool m_leftoverAllowed = false;
};

// Fails the running test when draws given to `random` were never taken, unless
// the test allowed that or has failed already: the program took fewer draws
// than the test expected.
void verifyEveryDrawTaken(const ScriptedRandom &random);
