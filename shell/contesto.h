#pragma once

#include <QString>

struct Modulo1;
class ModuloColoriSuoni;
class RandomSource;

// Who made the program, as the about box shows it.
struct Autore
{
    QString nome;
    QString posta;
};

// What every screen is given: the shared values, the colours and sounds, the
// one random source, the about text and how the pupil writes numbers.
struct Contesto
{
    Modulo1 &modulo;
    ModuloColoriSuoni &coloriSuoni;
    RandomSource &random;
    Autore autore;
    // The number pad shows wherever the pupil writes a number, touch or not:
    // many whiteboards pass a finger on as a mouse.
    bool lavagna = false;
};
