#include "core/pair_grid/coppie.h"

#include "core/random_source.h"

void Coppie::PensaINumeri(RandomSource &source)
{
    for (std::size_t i = 0; i < m_numeri.size(); i += 2) {
        m_numeri[i] = drawBelow(source, 99) * m_riga.passo + 1;
        m_numeri[i + 1] = m_riga.sommaNumeri - m_numeri[i];
    }
}

void Coppie::nuovoTabellone(RandomSource &source)
{
    m_cliccate = 0;
    m_coloreCoppia = 1;
    PensaINumeri(source);

    // The numbers go out in the order of Numeri, each to the box drawn or, if
    // that one is taken, to the next free one by index, wrapping from 27 to 0.
    std::array<bool, NumeroCaselle> occupata{};
    m_colori.fill(std::nullopt);
    for (int k = 0; k < NumeroCaselle; ++k) {
        int casella = drawBelow(source, NumeroCaselle);
        while (occupata[static_cast<std::size_t>(casella)])
            casella = (casella + 1) % NumeroCaselle;
        occupata[static_cast<std::size_t>(casella)] = true;
        m_caselle[static_cast<std::size_t>(casella)] = Numeri(k) * m_riga.scala;
    }
    m_coppieTrovate = 0;
}

Coppie::Esito Coppie::clicca(int i)
{
    m_colori[static_cast<std::size_t>(i)] = m_coloreCoppia;
    if (++m_cliccate == 1) {
        m_primaCasella = i;
        return Esito::PrimaCasella;
    }

    m_secondaCasella = i;
    m_cliccate = 0;
    if (valore(m_primaCasella) + valore(m_secondaCasella) == m_riga.obiettivo()) {
        ++m_coloreCoppia;
        ++m_coppieTrovate;
        return Esito::Giusta;
    }
    // The next pair is tried in the same colour.
    m_colori[static_cast<std::size_t>(m_primaCasella)] = std::nullopt;
    m_colori[static_cast<std::size_t>(m_secondaCasella)] = std::nullopt;
    return Esito::Sbagliata;
}
