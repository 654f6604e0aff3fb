#pragma once

#include "support/scripted_random.h"

#include <QStringList>

// The associative boards the tests open on, as the draws that make them.

// The board every test opens on. Hidden pairs 1.500 + 500, 6.000 + 0 and
// 1.700 + 2.300, total 12000; every place drawn is box 2, so the last two
// numbers wrap round to boxes 0 and 1.
inline const QStringList KnownBoard = {"1.700", "2.300", "1.500", "500", "6.000", "0"};
inline constexpr int KnownTotal = 12000;

inline void pushKnownBoard(ScriptedRandom &random, int colour = 3)
{
    random.push(ScriptedRandom::forColour(colour));
    random.pushIndex(1, 9);
    random.pushIndex(14, 20);
    random.pushIndex(5, 9);
    random.pushIndex(59, 60);
    random.pushIndex(3, 9);
    random.pushIndex(16, 40);
    for (int k = 0; k < 6; ++k)
        random.pushIndex(2, 6);
}

// The board that follows a right total: 100 + 900 three times, in order.
inline const QStringList NextBoard = {"100", "900", "100", "900", "100", "900"};

inline void pushNextBoard(ScriptedRandom &random)
{
    random.push(ScriptedRandom::forColour(5));
    for (int k = 0; k < 6; ++k)
        random.push(0.0);
    for (int k = 0; k < 6; ++k)
        random.pushIndex(0, 6);
}
