/*
 * Runs a screen where tiles are put into a box until their numbers make a target sum. The model,
 * m_composizione, decides where each tile is, and mostra() copies its state to the widgets. A
 * mouse drop on the box and a tile's clicked signal both end in Picture1_DragDrop, which asks the
 * model and redraws if the tile is taken. Conferma has the model judge the box and deals a new set
 * after a right answer; Ricomincia deals one at a cost.
 */
#include "exercises/tiles/form_tessere.h"

#include "exercises/tiles/trascinamento_automatico.h"
#include "shell/contesto.h"
#include "shell/controls/clickable_label.h"
#include "shell/controls/graphical_button.h"
#include "shell/immagini.h"
#include "shell/impaginazione.h"

#include <QIcon>
#include <QLabel>

#include <algorithm>

namespace {

constexpr Colore Rosso = 0xFF0000;
// At 96 dpi, 15 twips make a pixel, so a tile is 57 by 49 pixels.
constexpr int LatoTesseraX = 855;
constexpr int LatoTesseraY = 735;

// A tile of the row, or a slot of the box made by the caller.
template <typename Etichetta>
Etichetta *nuovaTessera(QWidget *parent, const QString &name, const QString &caption,
                        const QRect &geometry, Colore sfondo)
{
    auto *tessera = new Etichetta(parent);
    tessera->setText(caption);
    preparaEtichetta(tessera, name, geometry, carattere("MS Sans Serif", 24), Qt::AlignCenter,
                     Sfondo::Pieno, Bordo::Singolo);
    impostaSfondo(tessera, sfondo);
    return tessera;
}

GraphicalButton *nuovoBottone(QWidget *parent, const QString &name, const QString &caption,
                              Immagini::Immagine picture, const QRect &geometry, double points)
{
    auto *bottone = new GraphicalButton(name, caption, Immagini::icona(picture), parent);
    bottone->setGeometry(geometry);
    bottone->setFont(carattere("Arial", points, false));
    return bottone;
}

} // namespace

FormTessere::FormTessere(Contesto &contesto, const QString &name, const RigaFormTessere &riga)
    : FormEsercizio(contesto, name, riga.cornice)
    , m_composizione(riga.composizione)
    , m_trascinamento(new TrascinamentoAutomatico(this))
{
    for (int i = 0; i < Composizione::NumeroTessere; ++i) {
        // Two rows of five, 1200 twips apart: tile 7 has i % 5 = 2, so it lies at left 600 + 2400
        // = 3000 and top 1680.
        const int left = 600 + 1200 * (i % 5);
        const int top = i < 5 ? 600 : 1680;
        m_tessere[i] = nuovaTessera<ClickableLabel>(
            area(), QStringLiteral("Label3(%1)").arg(i), QStringLiteral("Label3"),
            rettangoloTwips(left, top, LatoTesseraX, LatoTesseraY), Bianco);
        m_tessere[i]->setAccessibleDescription(
            QStringLiteral("tessera. Spazio o Invio la mette nella casella"));
        // The filter set here consumes each left press, so the label's own mouse handling does not
        // see it and a drag does not also count as a click.
        m_trascinamento->rendiTrascinabile(m_tessere[i]);
        // The mouse drags a tile; the keyboard drops it into the box at once.
        connect(m_tessere[i], &ClickableLabel::clicked, this,
                [this, tessera = m_tessere[i]] { Picture1_DragDrop(tessera); });
    }

    m_casella = new QWidget(area());
    m_casella->setObjectName(QStringLiteral("Picture1"));
    m_casella->setGeometry(rettangoloTwips(1800, 3240, 3375, 735));
    m_casella->setAccessibleName(QStringLiteral("casella"));
    impostaSfondo(m_casella, Bianco);
    // The slots can be dragged like the tiles, but a drop only ever takes a
    // tile from the row (Picture1_DragDrop).
    for (int i = 0; i < Composizione::NumeroCaselle; ++i) {
        // The slots are children of the box, so their positions count from its corner. With a step
        // of 840 and a width of 855, neighbours overlap by 15 twips, and the fourth ends at 2520 +
        // 855 = 3375, the box's own width.
        m_caselle[i] = nuovaTessera<QLabel>(
            m_casella, QStringLiteral("Label4(%1)").arg(i), QStringLiteral("Label4"),
            rettangoloTwips(840 * i, 0, LatoTesseraX, LatoTesseraY), Rosso);
        m_caselle[i]->setAccessibleDescription(QStringLiteral("posto %1 della casella").arg(i + 1));
        m_trascinamento->rendiTrascinabile(m_caselle[i]);
    }

    auto *ricomincia =
        nuovoBottone(area(), QStringLiteral("Command3D1"), QStringLiteral("Ricomincia"),
                     Immagini::Cestino, rettangoloTwips(7320, 2400, 2025, 1095), 18);
    connect(ricomincia, &QAbstractButton::clicked, this, &FormTessere::Command3D1_Click);
    auto *conferma = nuovoBottone(area(), QStringLiteral("SSCommand1"), QStringLiteral("Conferma"),
                                  Immagini::Spunta, rettangoloTwips(7320, 3840, 2025, 1095), 21.75);
    connect(conferma, &QAbstractButton::clicked, this, &FormTessere::SSCommand1_Click);
    // Made after the tiles for the tab order, it still has the focus when the
    // screen opens.
    ricomincia->setFocus();

    nuovaEtichetta(area(), QStringLiteral("Label2"), QString::fromUtf16(riga.istruzioni),
                   rettangoloTwips(riga.istruzioniSinistra, 4200, 5895, 735),
                   carattere("MS Sans Serif", 12), Qt::AlignLeft | Qt::AlignTop);
    impostaConsegna(QString::fromUtf16(riga.istruzioni));

    // A drag that ends outside the window reports a null target, which fails the test for the box.
    connect(m_trascinamento, &TrascinamentoAutomatico::rilasciato, this,
            [this](QWidget *sorgente, QWidget *bersaglio) {
                // Only the free part of the box takes a drop: a filled slot
                // lies on top of it and is what the pointer finds there.
                if (bersaglio == m_casella)
                    Picture1_DragDrop(sorgente);
            });
}

// The widgets hold copies of the model's texts, so mostra() has to follow nuovaSerie(). Until the
// first call the tiles still carry the captions given by the constructor.
void FormTessere::NuovoEsercizio()
{
    nuovoColore();
    m_composizione.nuovaSerie(contesto().random);
    mostra();
}

void FormTessere::Picture1_DragDrop(QWidget *source)
{
    // A slot dropped back on the box is ignored, so the filled slots are
    // always the tiles on view in the box and the sum tested is the one shown.
    const auto tessera = std::find(m_tessere.begin(), m_tessere.end(), source);
    if (tessera == m_tessere.end())
        return;
    const int indice = static_cast<int>(tessera - m_tessere.begin());
    // The model has already changed when the messages are built, so they include the new tile:
    // after 6, dropping 3 gives "3 nella casella, ora 6 + 3.". A refused tile still in the row
    // means a full box; one no longer there gets no message.
    if (m_composizione.lascia(indice)) {
        mostra();
        const QString messa = m_composizione.tessera(indice).trimmed();
        annunciaSeguito(
            m_composizione.TessereInCasella() == 1
                ? QStringLiteral("%1 nella casella.").arg(messa)
                : QStringLiteral("%1 nella casella, ora %2.").arg(messa, nellaCasella()));
    } else if (m_composizione.inFila(indice)) {
        annunciaSeguito(QStringLiteral("La casella è piena, con %1.").arg(nellaCasella()));
    }
}

// Scores by the number of tiles used: for a target of 10, 6 + 3 + 1 counts 3, while 6 + 3 counts
// -2 and is reported as 9. An empty box counts 0 and gets words in place of a sum. The count and
// the text are taken before NuovoEsercizio() replaces the set.
void FormTessere::SSCommand1_Click()
{
    const int tessere = m_composizione.TessereInCasella();
    const QString somma = tessere == 0 ? QStringLiteral("la casella è vuota") : nellaCasella();
    if (m_composizione.conferma()) {
        const QString esito = QStringLiteral("Risposta esatta, %1 = %2")
                                  .arg(somma)
                                  .arg(m_composizione.riga().obiettivo);
        rispondi({true, Conteggio::Esatti, tessere, Suono::Esatto, esito});
        NuovoEsercizio();
        annunciaSeguito(QStringLiteral("Nuove tessere."));
    } else {
        const QString esito = tessere == 0 ? QStringLiteral("Risposta sbagliata, %1").arg(somma)
                                           : QStringLiteral("Risposta sbagliata, %1 = %2")
                                                 .arg(somma)
                                                 .arg(m_composizione.somma());
        rispondi({false, Conteggio::Esatti, -tessere, Suono::Errato, esito});
    }
}

void FormTessere::Command3D1_Click()
{
    cambiaConteggio(Conteggio::Esatti, -2);
    NuovoEsercizio();
    annuncia(QStringLiteral("Nuove tessere"));
}

// Relies on the slots being filled from 0 without gaps. One tile gives its number alone, and an
// empty box an empty string.
QString FormTessere::nellaCasella() const
{
    QStringList numeri;
    for (int i = 0; i < m_composizione.TessereInCasella(); ++i)
        numeri << m_composizione.casella(i).trimmed();
    return numeri.join(QStringLiteral(" + "));
}

void FormTessere::mostra()
{
    for (int i = 0; i < Composizione::NumeroTessere; ++i) {
        m_tessere[i]->setText(m_composizione.tessera(i));
        m_tessere[i]->setVisible(m_composizione.inFila(i));
    }
    // Empty slots are hidden, not just blanked, because a visible one would lie over the box and
    // be found as the drop target in its place.
    for (int i = 0; i < Composizione::NumeroCaselle; ++i) {
        m_caselle[i]->setText(m_composizione.casella(i));
        m_caselle[i]->setVisible(m_composizione.piena(i));
    }
}

Form2::Form2(Contesto &contesto)
    : FormTessere(contesto, QStringLiteral("Form2"), RigaForm2)
{}

Form4::Form4(Contesto &contesto)
    : FormTessere(contesto, QStringLiteral("Form4"), RigaForm4)
{}
