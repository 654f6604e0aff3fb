#include "core/feedback/colori.h"

#include "core/random_source.h"

#include <cmath>

int indiceColore(float r)
{
    // The product in double precision keeps every r below 1 under index 18.
    return static_cast<int>(std::floor(static_cast<double>(r) * 18.0)) + 1;
}

Colore ColoreCasuale(RandomSource &source)
{
    return TabellaColori[static_cast<std::size_t>(indiceColore(nextSingle(source)) - 1)];
}
