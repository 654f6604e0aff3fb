#pragma once

#include "core/drills/complemento.h"
#include "shell/form_esercizio.h"

class AnswerBox;
class QLabel;

// What tells Form1 and Form3 apart.
struct RigaFormComplemento
{
    RigaComplemento complemento;
    // The question's caption after the shown number.
    const char16_t *dopoIlNumero;
    // The question as a voice should say it, %1 the shown number: a voice
    // reads the blank's underscores out.
    const char16_t *domandaParlata;
    PosizioniCornice cornice;
};

inline constexpr RigaFormComplemento RigaForm1{
    ComplementoDel10,
    u" + ____ = 10",
    u"%1 più quanto fa 10?",
    {{7920, 360}, {8520, 1680}, {7560, 1800}, PosizioniErrati{{8520, 2520}, {7560, 2640}}}};
inline constexpr RigaFormComplemento RigaForm3{
    ComplementoDel100,
    u" + ____ = 100",
    u"%1 più quanto fa 100?",
    {{7920, 480}, {8520, 1680}, {7560, 1800}, PosizioniErrati{{8520, 2520}, {7560, 2640}}}};

// A question "n + ____ = target" and a box for the missing number, tested on
// Enter. A right answer brings a new question, a wrong one keeps it.
class FormComplemento : public FormEsercizio
{
    Q_OBJECT

protected:
    FormComplemento(Contesto &contesto, const QString &name, const RigaFormComplemento &riga);

private:
    void NuovoEsercizio() override;
    void Text1_KeyUp();

    Complemento m_complemento;
    const char16_t *m_dopoIlNumero;
    const char16_t *m_domandaParlata;
    QLabel *m_domanda = nullptr;
    AnswerBox *m_risposta = nullptr;
};

// "Componi il 10 (1)".
class Form1 final : public FormComplemento
{
    Q_OBJECT

public:
    explicit Form1(Contesto &contesto);
};

// "Componi il 100 (1)": only the multiple of ten scores.
class Form3 final : public FormComplemento
{
    Q_OBJECT

public:
    explicit Form3(Contesto &contesto);
};
