#pragma once

#include <QStringView>

class RandomSource;

// What tells the two drills apart.
struct RigaComplemento
{
    // 1 on the drill that makes 10, 10 on the one that makes 100.
    int passo;
};

inline constexpr RigaComplemento ComplementoDel10{1};
inline constexpr RigaComplemento ComplementoDel100{10};

// The missing-addend question: it hides k, the addend in steps.
class Complemento
{
public:
    explicit Complemento(const RigaComplemento &riga)
        : m_riga(riga)
    {}

    // Draws a new k and returns the number the question shows.
    int nuovaDomanda(RandomSource &source);
    // Whether the typed text makes the shown number up to the target.
    bool giusta(QStringView risposta) const;

private:
    RigaComplemento m_riga;
    int m_k = 0;
};
