#pragma once

#include <QString>

#include <array>
#include <cstdint>

class RandomSource;

// What tells the two tile screens apart.
struct RigaComposizione
{
    // A tile drawn with the digit d is worth d × passo.
    int passo;
    int obiettivo;
};

inline constexpr RigaComposizione ComposizioneDel10{1, 10};
inline constexpr RigaComposizione ComposizioneDel100{10, 100};

// Ten tiles in a row and a box of four slots. Tiles and slots hold their
// values only as captions, and the sum reads the captions back, so what is
// added up is what the pupil sees.
class Composizione
{
public:
    static constexpr int NumeroTessere = 10;
    static constexpr int NumeroCaselle = 4;

    explicit Composizione(const RigaComposizione &riga)
        : m_riga(riga)
    {}

    const RigaComposizione &riga() const { return m_riga; }

    // Ten new tiles, one draw each, all in the row; the box emptied.
    void nuovaSerie(RandomSource &source);

    // A tile of the row dropped on the free part of the box goes into the
    // leftmost free slot and leaves the row. False, changing nothing, when the
    // box is full or the tile is not in the row.
    bool lascia(int tessera);

    // Whether the filled slots make the target.
    bool conferma() const { return somma() == m_riga.obiettivo; }
    // The filled slots added up.
    std::int32_t somma() const;

    // The filled slots, which are also the index of the next slot to fill.
    int TessereInCasella() const { return m_tessereInCasella; }

    const QString &tessera(int i) const { return m_tessere.at(i); }
    bool inFila(int i) const { return m_inFila.at(i); }
    const QString &casella(int i) const { return m_caselle.at(i); }
    bool piena(int i) const { return i < m_tessereInCasella; }

private:
    RigaComposizione m_riga;
    std::int16_t m_tessereInCasella = 0;
    std::array<QString, NumeroTessere> m_tessere;
    std::array<bool, NumeroTessere> m_inFila{};
    std::array<QString, NumeroCaselle> m_caselle;
};
