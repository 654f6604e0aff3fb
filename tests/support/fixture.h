#pragma once

#include "core/feedback/modulo_colori_suoni.h"
#include "core/modulo1.h"
#include "shell/contesto.h"
#include "support/recording_player.h"
#include "support/scripted_random.h"

// The shared values, a scripted source and a recording player, as the program
// wires them.
struct Fixture
{
    ScriptedRandom random;
    RecordingPlayer player;
    Modulo1 modulo;
    ModuloColoriSuoni coloriSuoni{random, player};
    Contesto contesto{
        modulo, coloriSuoni, random,
        Autore{QStringLiteral("Autore di prova"), QStringLiteral("prova@example.org")}};
};
