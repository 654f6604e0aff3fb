#pragma once

#include "core/feedback/modulo_colori_suoni.h"
#include "core/modulo1.h"
#include "shell/contesto.h"
#include "shell/navigatore.h"

class CuePlayer;
class RandomSource;

// One run of the program over a random source and a player: the shared
// values, the colours and sounds, what every screen is given, and the
// navigator that opens the catalogue's screens. The program, the tests and
// the benchmarks wire a session this way alone.
struct Sessione
{
    Sessione(RandomSource &random, CuePlayer &player, Autore autore, bool lavagna = false);

    Modulo1 modulo;
    ModuloColoriSuoni coloriSuoni;
    Contesto contesto;
    Navigatore navigatore;
};
