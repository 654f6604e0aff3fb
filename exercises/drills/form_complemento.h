#pragma once

#include "core/drills/complemento.h"
#include "shell/form_esercizio.h"

class AnswerBox;
class QLabel;

// A question "n + ____ = target" and a box for the missing number, tested on
// Enter. A right answer brings a new question, a wrong one keeps it.
class FormComplemento : public FormEsercizio
{
    Q_OBJECT

protected:
    FormComplemento(Contesto &contesto, const QString &name, const RigaComplemento &riga,
                    const PosizioniCornice &posizioni, QWidget *parent);

private:
    void NuovoEsercizio() override;
    void Text1_KeyUp();

    Complemento m_complemento;
    QLabel *m_domanda = nullptr;
    AnswerBox *m_risposta = nullptr;
};

// "Componi il 10 (1)".
class Form1 final : public FormComplemento
{
    Q_OBJECT

public:
    explicit Form1(Contesto &contesto, QWidget *parent = nullptr);
};

// "Componi il 100 (1)": only the multiple of ten scores.
class Form3 final : public FormComplemento
{
    Q_OBJECT

public:
    explicit Form3(Contesto &contesto, QWidget *parent = nullptr);
};
