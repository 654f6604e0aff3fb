#include "core/tiles/composizione.h"

#include "core/numero_testo.h"
#include "core/random_source.h"

#include <cmath>

void Composizione::nuovaSerie(RandomSource &source)
{
    m_tessereInCasella = 0;
    // Drawn independently: values may repeat, and nothing makes sure the set
    // can make the target; "Ricomincia" is the way out of such a set.
    for (int i = 0; i < NumeroTessere; ++i) {
        m_tessere[i] = NumeroInTesto(drawBelow(source, 10) * m_riga.passo);
        m_inFila[i] = true;
    }
    for (QString &casella : m_caselle)
        casella.clear();
}

bool Composizione::lascia(int tessera)
{
    if (m_tessereInCasella == NumeroCaselle || tessera < 0 || tessera >= NumeroTessere
        || !m_inFila[tessera])
        return false;
    m_caselle[m_tessereInCasella] = m_tessere[tessera];
    m_inFila[tessera] = false;
    ++m_tessereInCasella;
    return true;
}

std::int32_t Composizione::somma() const
{
    std::int32_t somma = 0;
    for (int i = 0; i < m_tessereInCasella; ++i)
        somma += static_cast<std::int32_t>(std::lround(TestoInNumero(m_caselle[i])));
    return somma;
}
