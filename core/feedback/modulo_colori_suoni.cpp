#include "core/feedback/modulo_colori_suoni.h"

#include "core/random_source.h"

QString cueFileName(Cue cue)
{
    switch (cue) {
    case Cue::Si1:
        return QStringLiteral("si1.wav");
    case Cue::Si2:
        return QStringLiteral("si2.wav");
    case Cue::Si3:
        return QStringLiteral("si3.wav");
    case Cue::Si4:
        return QStringLiteral("si4.wav");
    case Cue::No:
        break;
    }
    return QStringLiteral("no.wav");
}

Colore ModuloColoriSuoni::ColoreCasuale()
{
    return TabellaColori[static_cast<std::size_t>(indiceColore(nextSingle(m_source)) - 1)];
}

void ModuloColoriSuoni::SuonoEsatto()
{
    static constexpr Cue right[] = {Cue::Si1, Cue::Si2, Cue::Si3, Cue::Si4};
    m_player.play(right[drawBelow(m_source, 4)]);
}

void ModuloColoriSuoni::SuonoErrato()
{
    m_player.play(Cue::No);
}
