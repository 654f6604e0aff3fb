#pragma once

#include "core/feedback/colori.h"

#include <QString>

class RandomSource;

enum class Cue { Si1, Si2, Si3, Si4, No };

// The file of a cue inside the folder "suoni" beside the program.
QString cueFileName(Cue cue);

// Starts a cue and returns at once; a newer cue cuts off one still playing.
class CuePlayer
{
public:
    virtual ~CuePlayer() = default;
    virtual void play(Cue cue) = 0;
};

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
