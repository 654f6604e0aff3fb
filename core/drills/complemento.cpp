#include "core/drills/complemento.h"

#include "core/modulo1.h"
#include "core/numero_testo.h"
#include "core/random_source.h"

int Complemento::nuovaDomanda(RandomSource &source)
{
    const int k = drawBelow(source, 11);
    m_modulo.Numero = k;
    return (10 - k) * m_riga.passo;
}

bool Complemento::giusta(QStringView risposta) const
{
    // Dividing first means only the multiple of ten scores on the 100 drill:
    // 3 reads 0.3 and 35 reads 3.5.
    return TestoInNumero(risposta) / m_riga.passo == static_cast<double>(m_modulo.Numero);
}
