#pragma once

#include "core/tiles/composizione.h"
#include "shell/form_esercizio.h"

#include <array>

class ClickableLabel;
class QLabel;
class TrascinamentoAutomatico;

// What tells Form2 and Form4 apart.
struct RigaFormTessere
{
    RigaComposizione composizione;
    const char16_t *istruzioni;
    // Left edge of the instruction line, in twips.
    int istruzioniSinistra;
    PosizioniCornice cornice;
};

inline constexpr RigaFormTessere RigaForm2{
    ComposizioneDel10,
    u"trascina nella casella in basso i numeri per formare il 10",
    360,
    {{7920, 240}, {8520, 1680}, {7560, 1800}}};
inline constexpr RigaFormTessere RigaForm4{
    ComposizioneDel100,
    u"trascina nella casella in basso i numeri per formare il 100",
    600,
    {{7920, 480}, {8520, 1680}, {7560, 1800}}};

// Ten tiles to drag into a box of four slots; "Conferma" scores the sum in
// the box, "Ricomincia" buys a new set for 2 points.
class FormTessere : public FormEsercizio
{
    Q_OBJECT

protected:
    FormTessere(Contesto &contesto, const QString &name, const RigaFormTessere &riga);

private:
    void NuovoEsercizio() override;
    void Picture1_DragDrop(QWidget *source);
    void SSCommand1_Click();
    void Command3D1_Click();
    // Shows the tiles and slots as the model holds them.
    void mostra();
    // The numbers in the box, as "6 + 3".
    QString nellaCasella() const;

    Composizione m_composizione;
    std::array<ClickableLabel *, Composizione::NumeroTessere> m_tessere{};
    QWidget *m_casella = nullptr;
    std::array<QLabel *, Composizione::NumeroCaselle> m_caselle{};
    TrascinamentoAutomatico *m_trascinamento = nullptr;
};

// "Componi il 10 (2)": tiles 0 to 9.
class Form2 final : public FormTessere
{
    Q_OBJECT

public:
    explicit Form2(Contesto &contesto);
};

// "Componi il 100 (2)": tiles 0 to 90 in steps of ten.
class Form4 final : public FormTessere
{
    Q_OBJECT

public:
    explicit Form4(Contesto &contesto);
};
