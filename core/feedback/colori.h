#pragma once

#include <array>
#include <cstdint>

// A colour as 0xRRGGBB.
using Colore = std::uint32_t;

// The backgrounds a screen may take. Pale violet stands twice, so it comes up
// twice as often as any other colour.
inline constexpr std::array<Colore, 18> TabellaColori = {
    0xFFC0C0, // light pink
    0xFF8080, // light red
    0xFF0000, // red
    0xFFC080, // light orange
    0xFF8000, // orange
    0xFFFFC0, // pale yellow
    0xFFFF00, // yellow
    0xC04000, // dark orange
    0x80FF80, // light green
    0x00C000, // green
    0xC0FFFF, // pale cyan
    0x00FFFF, // cyan
    0xC0C0FF, // pale blue
    0xFFC0FF, // pale violet
    0xFFC0FF, // pale violet
    0xE0E0E0, // light grey
    0x0000FF, // blue
    0xFF00FF, // magenta
};

// The cyan every screen is designed on before its first colour is drawn.
inline constexpr Colore ColoreDiProgetto = 0x00FFFF;
inline constexpr Colore Bianco = 0xFFFFFF;
inline constexpr Colore Nero = 0x000000;

// Index 1 to 18 of the background drawn from r.
int indiceColore(float r);

// Colour n (0 to 15) of the standard 16-colour PC palette: bit 0 blue, bit 1
// green, bit 2 red, bit 3 intensity; 7 is light grey and 8 dark grey.
constexpr Colore ColorePalette(int n)
{
    if (n == 7)
        return 0xC0C0C0;
    if (n == 8)
        return 0x808080;
    const Colore level = (n & 8) ? 0xFF : 0x80;
    return ((n & 4) ? level << 16 : 0) | ((n & 2) ? level << 8 : 0) | ((n & 1) ? level : 0);
}
