#pragma once

#include "core/pair_grid/coppie.h"
#include "shell/form_esercizio.h"

#include <array>

class ClickableLabel;
class QLabel;

// What tells Form5, Form6 and Form8 apart.
struct RigaFormCoppie
{
    RigaCoppie coppie;
    const char16_t *consegna;
    PosizioniCornice cornice;
};

inline constexpr RigaFormCoppie RigaForm5{CoppieDel100,
                                          u"clicca nelle caselle per comporre il 100",
                                          {{8520, 240}, {8400, 2040}, {8520, 1680}}};
inline constexpr RigaFormCoppie RigaForm6{CoppieDel1000,
                                          u"clicca nelle caselle per comporre il 1.000",
                                          {{8400, 240}, {8400, 2040}, {8520, 1440}}};
inline constexpr RigaFormCoppie RigaForm8{CoppieDel1000InDecine,
                                          u"clicca nelle caselle per comporre il 1.000",
                                          {{8400, 480}, {8400, 2160}, {8640, 1680}}};

// 28 number boxes hiding 14 pairs that make the target. The pupil clicks two
// boxes: a right pair keeps its colour and earns a point, a wrong one turns
// white again and costs one. The 14th right pair deals a new board.
class FormCoppie : public FormEsercizio
{
    Q_OBJECT

protected:
    FormCoppie(Contesto &contesto, const QString &name, const RigaFormCoppie &riga);

private:
    void NuovoEsercizio() override;
    void Label3_Click(int index);
    void dipingiCasella(int index);
    void dipingiIndicatore();
    // The pair just judged, with its sum, as a screen reader says it.
    QString coppia(const QString &esito) const;

    Coppie m_coppie;
    std::array<ClickableLabel *, Coppie::NumeroCaselle> m_caselle{};
    // Shows the colour the next box clicked will take.
    QLabel *m_indicatore = nullptr;
};

// "Componi il 100 (3)": numbers 1 to 99.
class Form5 final : public FormCoppie
{
    Q_OBJECT

public:
    explicit Form5(Contesto &contesto);
};

// "Componi il 1.000 (2)": numbers ending in 1 and their partners ending in 9.
class Form6 final : public FormCoppie
{
    Q_OBJECT

public:
    explicit Form6(Contesto &contesto);
};

// "Componi il 1.000 (1)": multiples of ten from 10 to 990.
class Form8 final : public FormCoppie
{
    Q_OBJECT

public:
    explicit Form8(Contesto &contesto);
};
