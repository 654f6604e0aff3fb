#pragma once

#include "core/associative/numero_locale.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

class RandomSource;

// The board of the associative-property exercise: six numbers in a row of
// boxes, grouped two at a time by clicks into three result boxes, then the
// total typed. The boxes hold their numbers as the text the pupil sees, and
// a pair's sum is read back from that text.
class Associativa
{
public:
    static constexpr int Caselle = 6;
    static constexpr int Risultati = 3;
    // The palette colour of the first pair; the second and third follow it.
    static constexpr int PrimoColoreCoppia = 8;

    // What a click on a number box did.
    enum class Clic {
        Ignorato,
        PrimaDellaCoppia,
        Coppia,
        // The third sum is written: the total can be typed.
        UltimaCoppia,
    };

    // How a typed total was judged.
    enum class Totale { NonNumero, Giusto, Sbagliato };

    explicit Associativa(const NumeroLocale &formato)
        : m_formato(formato)
    {}

    // A new board after the screen has drawn its colour: the six numbers,
    // then their places, in that order of draws.
    void nuovaTavola(RandomSource &source);
    // Draws three hidden pairs of whole thousands into Numeri and keeps
    // their total, the one a typed total must match.
    void PensaINumeri(RandomSource &source);
    // A click on number box n, 0 to 5.
    Clic clic(int n);
    Totale totale(QStringView testo) const;

    int SommeFatte() const { return m_sommeFatte; }
    // The box that began the pair under way, or the last pair made.
    int PrimaCasella() const { return m_primaCasella; }

    // The caption of number box n, empty before the numbers are placed.
    const QString &casella(int n) const { return m_caselle[n].testo; }
    // The palette colour a click gave number box n; none while it is white.
    std::optional<int> coloreCasella(int n) const { return m_caselle[n].colore; }
    const QString &risultato(int k) const { return m_risultati[k].testo; }
    // The palette colour of result box k once it is highlighted.
    std::optional<int> coloreRisultato(int k) const { return m_risultati[k].colore; }

private:
    struct Casella
    {
        QString testo;
        std::optional<int> colore;
    };

    void disponi(RandomSource &source);
    std::int64_t valoreCasella(int n) const;

    const NumeroLocale &m_formato;
    std::array<std::int16_t, Caselle> m_numeri{};
    std::int32_t m_totale = 0;
    std::int16_t m_sommeFatte = 0;
    std::int16_t m_cliccate = 0;
    std::int16_t m_primaCasella = 0;
    std::int16_t m_coloreCoppia = PrimoColoreCoppia;
    std::array<Casella, Caselle> m_caselle;
    std::array<Casella, Risultati> m_risultati;
};
