#include "shell/form_avvio.h"

#include "core/feedback/modulo_colori_suoni.h"
#include "shell/contesto.h"
#include "shell/controls/focus_mark.h"
#include "shell/controls/graphical_button.h"
#include "shell/finestra.h"
#include "shell/immagini.h"
#include "shell/impaginazione.h"

#include <QIcon>
#include <QLabel>

FormAvvio::FormAvvio(Contesto &contesto)
{
    setObjectName(QStringLiteral("FormAvvio"));
    preparaFinestra(this);
    const QIcon uccellino = Immagini::icona(Immagini::Uccellino);
    setWindowIcon(uccellino);
    setFont(carattere("MS Sans Serif", 8.25));
    setGeometry(rettangoloTwips(1800, 1935, 10530, 9075));

    // The only control that takes the focus, so Enter or Space starts at once.
    auto *avvio = new GraphicalButton(QStringLiteral("BottoneAvvio"), QStringLiteral("Avvio"),
                                      uccellino, this);
    avvio->setGeometry(rettangoloTwips(2880, 4440, 4110, 1515));
    avvio->setFont(carattere("MS Sans Serif", 18));
    connect(avvio, &QAbstractButton::clicked, this, &FormAvvio::avvioRichiesto);

    nuovaEtichetta(this, QStringLiteral("Label2(1)"), QStringLiteral("Esercitazioni matematiche"),
                   rettangoloTwips(2280, 480, 4932, 852), carattere("Arial", 18),
                   Qt::AlignLeft | Qt::AlignTop);
    nuovaEtichetta(this, QStringLiteral("Label2(0)"), QStringLiteral("Numbrillo"),
                   rettangoloTwips(720, 1560, 8415, 2535), carattere("Arial", 48.75),
                   Qt::AlignHCenter | Qt::AlignTop);

    new FocusMark(this);
    setColor(contesto.coloriSuoni.ColoreCasuale());
    avvio->setFocus();
}
