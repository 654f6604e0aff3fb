#pragma once

#include <QString>
#include <QStringView>

struct Modulo1;
class RandomSource;

// What tells the two drills apart.
struct RigaComplemento
{
    // 1 on the screen that makes 10, 10 on the one that makes 100.
    int passo;
    const char16_t *dopoIlNumero;
};

inline constexpr RigaComplemento RigaForm1{1, u" + ____ = 10"};
inline constexpr RigaComplemento RigaForm3{10, u" + ____ = 100"};

// The missing-addend question: Numero holds k, the hidden addend in steps.
class Complemento
{
public:
    Complemento(const RigaComplemento &riga, Modulo1 &modulo)
        : m_riga(riga)
        , m_modulo(modulo)
    {}

    // Draws a new k into Numero and returns the question's caption.
    QString nuovaDomanda(RandomSource &source);
    // Whether the typed text makes the shown number up to the target.
    bool giusta(QStringView risposta) const;

private:
    const RigaComplemento &m_riga;
    Modulo1 &m_modulo;
};
