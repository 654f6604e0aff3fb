#pragma once

#include "core/feedback/colori.h"
#include "core/feedback/cue_player.h"

class RandomSource;

// The screens' changing look and sound, drawn from the program's one source.
class ModuloColoriSuoni
{
public:
    ModuloColoriSuoni(RandomSource &source, CuePlayer &player)
        : m_source(source)
        , m_player(player)
    {}

    // A background from the table, one draw of the source.
    Colore ColoreCasuale();
    // One of the four right-answer cues at random.
    void SuonoEsatto();
    // The wrong-answer cue; draws nothing, so later draws are unchanged.
    void SuonoErrato();

private:
    RandomSource &m_source;
    CuePlayer &m_player;
};
