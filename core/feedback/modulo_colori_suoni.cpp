#include "core/feedback/modulo_colori_suoni.h"

#include "core/random_source.h"

Colore ModuloColoriSuoni::ColoreCasuale()
{
    return TabellaColori[static_cast<std::size_t>(indiceColore(nextSingle(m_source)) - 1)];
}

void ModuloColoriSuoni::SuonoEsatto()
{
    // The right-answer cues are the ones before Cue::No.
    m_player.play(static_cast<Cue>(drawBelow(m_source, static_cast<int>(cueIndex(Cue::No)))));
}

void ModuloColoriSuoni::SuonoErrato()
{
    m_player.play(Cue::No);
}
