#pragma once

#include <QStringView>

struct Modulo1;
class RandomSource;

// What tells the two drills apart.
struct RigaComplemento
{
    // 1 on the drill that makes 10, 10 on the one that makes 100.
    int passo;
};

inline constexpr RigaComplemento ComplementoDel10{1};
inline constexpr RigaComplemento ComplementoDel100{10};

// The missing-addend question: Numero holds k, the hidden addend in steps.
class Complemento
{
public:
    Complemento(const RigaComplemento &riga, Modulo1 &modulo)
        : m_riga(riga)
        , m_modulo(modulo)
    {}

    // Draws a new k into Numero and returns the number the question shows.
    int nuovaDomanda(RandomSource &source);
    // Whether the typed text makes the shown number up to the target.
    bool giusta(QStringView risposta) const;

private:
    RigaComplemento m_riga;
    Modulo1 &m_modulo;
};
