#include "core/drills/complemento.h"

#include "core/numero_testo.h"
#include "core/random_source.h"

int Complemento::nuovaDomanda(RandomSource &source)
{
    m_k = drawBelow(source, 11);
    return (10 - m_k) * m_riga.passo;
}

bool Complemento::giusta(QStringView risposta) const
{
    // Dividing first means only the multiple of ten scores on the 100 drill:
    // 3 reads 0.3 and 35 reads 3.5.
    return TestoInNumero(risposta) / m_riga.passo == static_cast<double>(m_k);
}
