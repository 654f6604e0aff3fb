/*
 * Builds a session in member order: contesto takes modulo and coloriSuoni, and navigatore takes
 * contesto.
 */
#include "exercises/sessione.h"

#include "exercises/catalogo.h"

#include <utility>

Sessione::Sessione(RandomSource &random, CuePlayer &player, Autore autore, bool lavagna)
    : coloriSuoni(random, player)
    , contesto{modulo, coloriSuoni, random, std::move(autore), lavagna}
    , navigatore(contesto, creaEsercizio)
{}
