#pragma once

#include "core/feedback/modulo_colori_suoni.h"
#include "core/modulo1.h"
#include "shell/contesto.h"
#include "support/recording_player.h"
#include "support/scripted_random.h"

// The shared values of one run of the program over the given random source and
// player, as the program wires them.
struct Session
{
    Session(RandomSource &random, CuePlayer &player)
        : coloriSuoni(random, player)
        , contesto{modulo, coloriSuoni, random,
                   Autore{QStringLiteral("Autore di prova"), QStringLiteral("prova@example.org")}}
    {}

    Modulo1 modulo;
    ModuloColoriSuoni coloriSuoni;
    Contesto contesto;
};

struct FixtureSources
{
    ScriptedRandom random;
    RecordingPlayer player;
};

// A session over a scripted source and a recording player. The sources come
// first, so they are there before the session that refers to them.
struct Fixture : FixtureSources, Session
{
    Fixture()
        : Session(random, player)
    {}
};
