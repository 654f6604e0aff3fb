#pragma once

#include <array>
#include <optional>

class RandomSource;

// What tells the three grids apart.
struct RigaCoppie
{
    // The first number of a pair is ⌊r × 99⌋ × passo + 1: 1 to 99, or 1, 11,
    // …, 981 with passo 10.
    int passo;
    // What the two numbers of a pair add up to.
    int sommaNumeri;
    // A box shows its number times this.
    int scala;

    // Two boxes whose shown numbers make this are a right pair.
    constexpr int obiettivo() const { return sommaNumeri * scala; }
};

inline constexpr RigaCoppie CoppieDel100{1, 100, 1};
// Numbers ending in 1 and 9: no box can ever hold half the target.
inline constexpr RigaCoppie CoppieDel1000{10, 1000, 1};
// The pairs of the 100 grid, shown ten times larger.
inline constexpr RigaCoppie CoppieDel1000InDecine{1, 100, 10};

// A board of 28 boxes hiding 14 pairs that make the target. Any two clicked
// boxes form a pair, judged only by the numbers they show: boxes of a pair
// already made may be used again, and one box clicked twice pairs with itself.
class Coppie
{
public:
    static constexpr int NumeroCaselle = 28;
    static constexpr int CoppiePerTabellone = NumeroCaselle / 2;

    enum class Esito { PrimaCasella, Giusta, Sbagliata };

    explicit Coppie(const RigaCoppie &riga)
        : m_riga(riga)
    {}

    // A new board: 14 fresh pairs scattered over white boxes, the first pair
    // to be coloured in palette colour 1. One draw per pair, then one per box.
    void nuovoTabellone(RandomSource &source);
    // Fills Numeri with 14 fresh pairs, one draw each.
    void PensaINumeri(RandomSource &source);

    // A click on box i (0 to 27): it takes the pair colour; the second click of
    // a pair judges it. A wrong pair turns both boxes white again.
    Esito clicca(int i);
    // The 14th right pair: the board is done and a new one is due.
    bool completo() const { return m_coppieTrovate == CoppiePerTabellone; }

    // The number box i shows.
    int valore(int i) const { return m_caselle[static_cast<std::size_t>(i)]; }
    // The palette index box i is painted in, or none while it is white.
    std::optional<int> colore(int i) const { return m_colori[static_cast<std::size_t>(i)]; }

    int Numeri(int i) const { return m_numeri[static_cast<std::size_t>(i)]; }
    // The palette index of the pair under way, shown by the indicator.
    int ColoreCoppia() const { return m_coloreCoppia; }
    int PrimaCasella() const { return m_primaCasella; }
    int SecondaCasella() const { return m_secondaCasella; }

private:
    RigaCoppie m_riga;
    std::array<int, NumeroCaselle> m_numeri{};
    std::array<int, NumeroCaselle> m_caselle{};
    std::array<std::optional<int>, NumeroCaselle> m_colori{};
    int m_coppieTrovate = 0;
    int m_coloreCoppia = 1;
    int m_cliccate = 0;
    int m_primaCasella = 0;
    int m_secondaCasella = 0;
};
