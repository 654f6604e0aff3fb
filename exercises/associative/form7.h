#pragma once

#include "core/associative/associativa.h"
#include "core/associative/numero_locale.h"
#include "shell/form_esercizio.h"

#include <array>

class AnswerBox;
class ClickableLabel;
class QLabel;

// "proprietà associativa": six numbers grouped two at a time into three sums
// by clicking, then their total typed and tested on Enter.
class Form7 final : public FormEsercizio
{
    Q_OBJECT

public:
    // Numbers are written and read in the user's locale.
    explicit Form7(Contesto &contesto);

private:
    void NuovoEsercizio() override;
    void Label3_Click(int index);
    void Text1_KeyUp();
    void mostraTavola();
    QString parlato(const QString &numero) const;

    NumeroLocale m_formato;
    Associativa m_tavola;
    std::array<ClickableLabel *, Associativa::Caselle> m_caselle{};
    std::array<QLabel *, Associativa::Risultati> m_risultati{};
    AnswerBox *m_risposta = nullptr;
};
