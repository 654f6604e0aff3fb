#include "core/associative/associativa.h"

#include "core/random_source.h"

void Associativa::nuovaTavola(RandomSource &source)
{
    m_primaCasella = 0;
    m_cliccate = 0;
    m_coloreCoppia = PrimoColoreCoppia;
    m_sommeFatte = 0;
    PensaINumeri(source);
    m_caselle.fill({});
    m_risultati.fill({});
    m_risultati[0].colore = m_coloreCoppia;
    disponi(source);
}

void Associativa::PensaINumeri(RandomSource &source)
{
    for (int i = 0; i < Caselle; i += 2) {
        const int g = (drawBelow(source, 9) + 1) * 10;
        const int x = drawBelow(source, g) + 1;
        m_numeri[i] = static_cast<std::int16_t>(x * 100);
        m_numeri[i + 1] = static_cast<std::int16_t>((g - x) * 100);
    }
    m_totale = 0;
    for (const std::int16_t n : m_numeri)
        m_totale += n;
}

void Associativa::disponi(RandomSource &source)
{
    // Six numbers into six boxes: the search for an empty one always ends.
    for (int k = 0; k < Caselle; ++k) {
        int idx = drawBelow(source, Caselle);
        while (!m_caselle[idx].testo.isEmpty())
            idx = (idx + 1) % Caselle;
        m_caselle[idx].testo = m_formato.formatta(m_numeri[k]);
    }
}

std::int64_t Associativa::valoreCasella(int n) const
{
    // Captions are written by formatta, which reads back in every locale.
    return m_formato.leggi(m_caselle[n].testo).value_or(Decimale{}).decimillesimi;
}

Associativa::Clic Associativa::clic(int n)
{
    // With the three result boxes filled there is no room for a fourth sum,
    // and a further pair colour would run past the palette: the click is
    // ignored until a right total brings a new board.
    if (n < 0 || n >= Caselle || m_sommeFatte >= Risultati)
        return Clic::Ignorato;

    m_caselle[n].colore = m_coloreCoppia;
    ++m_cliccate;
    if (m_cliccate == 1) {
        m_primaCasella = static_cast<std::int16_t>(n);
        return Clic::PrimaDellaCoppia;
    }

    ++m_coloreCoppia;
    m_cliccate = 0;
    const std::int64_t somma = valoreCasella(m_primaCasella) + valoreCasella(n);
    m_risultati[m_sommeFatte].testo = m_formato.formatta(somma / Decimale::Unita);
    ++m_sommeFatte;
    if (m_sommeFatte == Risultati)
        return Clic::UltimaCoppia;

    m_risultati[m_sommeFatte].colore = m_coloreCoppia;
    return Clic::Coppia;
}

Associativa::Totale Associativa::totale(QStringView testo) const
{
    const std::optional<Decimale> valore = m_formato.leggi(testo);
    if (!valore)
        return Totale::NonNumero;
    const bool giusto =
        !valore->arrotondato
        && valore->decimillesimi == static_cast<std::int64_t>(m_totale) * Decimale::Unita;
    return giusto ? Totale::Giusto : Totale::Sbagliato;
}
