#include "shell/form_esercizio.h"

#include "feedback/colori_suoni.h"
#include "shell/contesto.h"
#include "shell/graphical_button.h"
#include "shell/message_boxes.h"
#include "shell/modulo1.h"
#include "shell/number_text.h"
#include "shell/pictures.h"
#include "shell/screen_support.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>

namespace {

QLabel *nuovaIcona(QWidget *parent, const QString &name, const QString &picture, QPoint at)
{
    auto *icona = new QLabel(parent);
    icona->setObjectName(name);
    icona->setGeometry(rettangoloTwips(at.x(), at.y(), 975, 855));
    icona->setPixmap(QPixmap(picture));
    icona->setScaledContents(true);
    return icona;
}

// A counter label keeps its place and its drawn size as the least, and widens
// to the right for a value that would not fit: a clipped count reads as a
// different number.
void preparaConteggio(QLabel *etichetta)
{
    etichetta->setWordWrap(false);
    etichetta->setMinimumSize(etichetta->size());
}

void scriviConteggio(QLabel *etichetta, const QString &testo)
{
    etichetta->setText(testo);
    etichetta->resize(etichetta->sizeHint().width(), etichetta->height());
}

QAction *nuovaVoce(QMenuBar *bar, const QString &name, const QString &caption)
{
    QAction *voce = bar->addAction(caption);
    voce->setObjectName(name);
    return voce;
}

} // namespace

FormEsercizio::FormEsercizio(Contesto &contesto, const QString &name, Contatori contatori,
                             const PosizioniCornice &posizioni, QWidget *parent)
    : QMainWindow(parent)
    , m_contesto(contesto)
{
    setObjectName(name);
    preparaFinestra(this);
    setWindowIcon(QIcon(Immagini::FacciaSorridente));
    setFont(carattere("MS Sans Serif", 8.25));
    setGeometry(rettangoloTwips(1110, 1800, 10305, 7695));

    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("area"));
    impostaSfondo(m_area, m_colore);
    setCentralWidget(m_area);

    const bool dueContatori = contatori == Contatori::EsattiEErrati;

    // The captions' trailing blanks space the entries out along the bar.
    QMenuBar *bar = menuBar();
    bar->setNativeMenuBar(false);
    if (!dueContatori)
        connect(nuovaVoce(bar, QStringLiteral("mnuEsci"), QStringLiteral("Esci           ")),
                &QAction::triggered, this, &FormEsercizio::esci);
    connect(nuovaVoce(bar, QStringLiteral("MenuAzzera"),
                      dueContatori ? QStringLiteral("Azzera conteggio          ")
                                   : QStringLiteral("Azzera conteggio               ")),
            &QAction::triggered, this, &FormEsercizio::azzera);
    connect(nuovaVoce(bar, QStringLiteral("MenuInformazioni"), QStringLiteral("Informazioni")),
            &QAction::triggered, this, [this] { MostraInformazioni(this, m_contesto.autore); });

    // The sad face lies above the laughing one: it is what shows until the
    // first answer.
    m_iconaSi = nuovaIcona(m_area, QStringLiteral("ComandoIconaSi"), Immagini::FacciaRidente,
                           posizioni.icone);
    m_iconaNo = nuovaIcona(m_area, QStringLiteral("ComandoIconaNo"), Immagini::FacciaTriste,
                           posizioni.icone);

    const QFont numeri = carattere("Arial", 18);
    const QFont didascalie = carattere("Arial", 12);
    const Qt::Alignment sinistra = Qt::AlignLeft | Qt::AlignTop;
    m_etichettaEsatti = nuovaEtichetta(
        m_area, QStringLiteral("EtichettaEsatti"), QStringLiteral("quantiesatti"),
        rettangoloTwips(posizioni.etichettaEsatti.x(), posizioni.etichettaEsatti.y(), 975, 615),
        numeri, sinistra);
    preparaConteggio(m_etichettaEsatti);
    nuovaEtichetta(m_area, QStringLiteral("Label1"),
                   dueContatori ? QStringLiteral("Esatti") : QStringLiteral("punti"),
                   rettangoloTwips(posizioni.label1.x(), posizioni.label1.y(), 735, 375),
                   didascalie, sinistra);
    if (dueContatori) {
        m_etichettaErrati = nuovaEtichetta(
            m_area, QStringLiteral("EtichettaErrati"), QStringLiteral("quantierrati"),
            rettangoloTwips(posizioni.etichettaErrati.x(), posizioni.etichettaErrati.y(), 855, 615),
            numeri, sinistra);
        preparaConteggio(m_etichettaErrati);
        nuovaEtichetta(m_area, QStringLiteral("Label2"), QStringLiteral("Errati"),
                       rettangoloTwips(posizioni.label2.x(), posizioni.label2.y(), 735, 495),
                       didascalie, sinistra);

        m_bottoneEsci = new GraphicalButton(QStringLiteral("BottoneEsci"), QStringLiteral("Esci"),
                                            QIcon(Immagini::Stop), m_area);
        m_bottoneEsci->setGeometry(rettangoloTwips(7560, 3960, 2160, 1185));
        m_bottoneEsci->setFont(carattere("Arial", 27.75, false));
        connect(m_bottoneEsci, &QAbstractButton::clicked, this, &FormEsercizio::esci);
    }
}

void FormEsercizio::attiva()
{
    scriviConteggio(m_etichettaEsatti, QStringLiteral("0"));
    if (m_etichettaErrati)
        scriviConteggio(m_etichettaErrati, QStringLiteral("0"));
    NuovoEsercizio();
}

void FormEsercizio::nuovoColore()
{
    m_colore = m_contesto.coloriSuoni.ColoreCasuale();
    impostaSfondo(m_area, m_colore);
}

void FormEsercizio::mostraEsito(bool giusto)
{
    m_iconaSi->setVisible(giusto);
    m_iconaNo->setVisible(!giusto);
}

bool FormEsercizio::cambiaEsatti(int delta)
{
    const bool cambiato = m_contesto.modulo.ContaEsatti.add(delta);
    scriviConteggio(m_etichettaEsatti, NumeroInTesto(m_contesto.modulo.ContaEsatti.value()));
    return cambiato;
}

bool FormEsercizio::cambiaErrati(int delta)
{
    const bool cambiato = m_contesto.modulo.ContaErrati.add(delta);
    if (m_etichettaErrati)
        scriviConteggio(m_etichettaErrati, NumeroInTesto(m_contesto.modulo.ContaErrati.value()));
    return cambiato;
}

void FormEsercizio::azzera()
{
    scriviConteggio(m_etichettaEsatti, QStringLiteral("0"));
    if (m_etichettaErrati)
        scriviConteggio(m_etichettaErrati, QStringLiteral("0"));
    m_contesto.modulo.azzeraConteggi();
}

void FormEsercizio::esci()
{
    if (chiediRitornoAlMenu(this))
        emit ritornoAlMenu();
}
