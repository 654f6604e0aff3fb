#include "shell/form_menu.h"

#include "core/feedback/modulo_colori_suoni.h"
#include "core/modulo1.h"
#include "shell/contesto.h"
#include "shell/controls/focus_mark.h"
#include "shell/finestra.h"
#include "shell/impaginazione.h"

#include <QPushButton>

#include <array>
#include <optional>

namespace {

struct Pulsante
{
    const char *nome;
    const char *caption;
    QRect geometria;
    double punti;
    std::optional<Esercizio> apre; // none for "Esci"
};

// In tab order. The numbers in the names do not follow the screens they open.
const std::array<Pulsante, 9> pulsanti = {{
    {"Command1", "Esci", rettangoloTwips(2160, 5400, 5000, 732), 18, std::nullopt},
    {"Command2", "Componi il 10 (1)", rettangoloTwips(600, 480, 2955, 732), 13.5, Esercizio::Form1},
    {"Command3", "Componi il 10 (2)", rettangoloTwips(600, 1320, 2955, 732), 13.5,
     Esercizio::Form2},
    {"Command4", "Componi il 100 (2)", rettangoloTwips(600, 3120, 2955, 732), 13.5,
     Esercizio::Form4},
    {"Command5", "Componi il 100 (1)", rettangoloTwips(600, 2280, 2955, 732), 13.5,
     Esercizio::Form3},
    {"Command6", "Componi il 100 (3)", rettangoloTwips(600, 3960, 2955, 732), 13.5,
     Esercizio::Form5},
    {"Command7", "Componi il 1.000 (2)", rettangoloTwips(4080, 1320, 2955, 732), 13.5,
     Esercizio::Form6},
    {"Command8", "proprietà associativa", rettangoloTwips(4080, 2160, 2955, 732), 13.5,
     Esercizio::Form7},
    {"Command9", "Componi il 1.000 (1)", rettangoloTwips(4080, 480, 2955, 732), 13.5,
     Esercizio::Form8},
}};

} // namespace

FormMenu::FormMenu(Contesto &contesto)
{
    setObjectName(QStringLiteral("FormMenu"));
    preparaFinestra(this);
    setFont(carattere("MS Sans Serif", 8.25));
    setGeometry(rettangoloTwips(1200, 1515, 10230, 7890));

    QWidget *previous = nullptr;
    for (const Pulsante &p : pulsanti) {
        auto *button = new QPushButton(QString::fromUtf8(p.caption), this);
        button->setObjectName(QString::fromLatin1(p.nome));
        button->setGeometry(p.geometria);
        button->setFont(carattere("Arial", p.punti));
        // Enter presses the focused button, as Space does.
        button->setAutoDefault(true);
        if (p.apre) {
            connect(button, &QPushButton::clicked, this,
                    [this, esercizio = *p.apre] { emit esercizioScelto(esercizio); });
        } else {
            connect(button, &QPushButton::clicked, this, &FormMenu::esci);
        }
        if (previous)
            setTabOrder(previous, button);
        else
            button->setFocus();
        previous = button;
    }

    new FocusMark(this);
    setColor(contesto.coloriSuoni.ColoreCasuale());
    contesto.modulo.azzeraConteggi();
}
