#include "core/feedback/colori.h"

#include <cmath>

int indiceColore(float r)
{
    // The product in double precision keeps every r below 1 under index 18.
    return static_cast<int>(std::floor(static_cast<double>(r) * 18.0)) + 1;
}
