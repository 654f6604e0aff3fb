#pragma once

#include "exercises/sessione.h"
#include "support/recording_player.h"
#include "support/scripted_random.h"

// A session as the program wires it, with the tests' author.
struct Session : Sessione
{
    Session(RandomSource &random, CuePlayer &player)
        : Sessione(random, player,
                   Autore{QStringLiteral("Autore di prova"), QStringLiteral("prova@example.org")})
    {}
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
