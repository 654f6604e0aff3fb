#include "exercises/associative/form7.h"

#include "core/feedback/colori.h"
#include "shell/contesto.h"
#include "shell/controls/answer_box.h"
#include "shell/controls/clickable_label.h"
#include "shell/impaginazione.h"

#include <QLabel>

namespace {

QString nomeInArray(const char *nome, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(index);
}

// Where Form7 puts the frame's controls.
constexpr PosizioniCornice CorniceForm7{{8280, 240}, {8400, 2040}, {8520, 1560}};

} // namespace

Form7::Form7(Contesto &contesto)
    : FormEsercizio(contesto, QStringLiteral("Form7"), CorniceForm7, AllaFineDelConteggio::SiFerma)
    , m_tavola(m_formato)
{
    const Qt::Alignment centrato = Qt::AlignHCenter | Qt::AlignTop;
    const QFont piccolo = carattere("MS Sans Serif", 12);
    const QFont grande = carattere("MS Sans Serif", 18);

    for (int i = 0; i < Associativa::Caselle; ++i) {
        m_caselle[i] = new ClickableLabel(area());
        preparaEtichetta(m_caselle[i], nomeInArray("Label3", i),
                         rettangoloTwips(360 + 1200 * i, 600, 855, 735), piccolo, centrato,
                         Sfondo::Pieno, Bordo::Singolo);
        connect(m_caselle[i], &ClickableLabel::clicked, this, [this, i] { Label3_Click(i); });
    }
    for (int k = 0; k < Associativa::Risultati; ++k)
        m_risultati[k] = nuovaEtichetta(area(), nomeInArray("Label4", k), QString(),
                                        rettangoloTwips(600 + 2400 * k, 1800, 2055, 735), grande,
                                        centrato, Sfondo::Pieno, Bordo::Singolo);

    // The signs between the boxes; Label2 has no member 8.
    struct Segno
    {
        int index;
        int left;
        int top;
        const char *testo;
    };
    constexpr Segno segni[] = {
        {0, 1200, 720, "+"},  {1, 2400, 720, "+"},  {2, 3600, 720, "+"},
        {3, 4800, 720, "+"},  {4, 6000, 720, "+"},  {7, 7320, 720, "="},
        {5, 2640, 1920, "+"}, {6, 5040, 1920, "+"}, {9, 7560, 1920, "="},
    };
    for (const Segno &segno : segni)
        nuovaEtichetta(area(), nomeInArray("Label2", segno.index), QLatin1String(segno.testo),
                       rettangoloTwips(segno.left, segno.top, 375, 375), grande, centrato);

    m_risposta = new AnswerBox(QStringLiteral("Text1"), area());
    m_risposta->setGeometry(rettangoloTwips(2400, 2760, 3495, 1215));
    m_risposta->setFont(carattere("Arial", 26.25));
    m_risposta->hide();
    // Below the task line.
    m_risposta->offerNumberPad({daTwips(600), daTwips(4950)}, contesto.lavagna);
    connect(m_risposta, &AnswerBox::enterReleased, this, &Form7::Text1_KeyUp);

    QLabel *consegna = nuovaEtichetta(area(), QStringLiteral("Label7(0)"),
                                      QStringLiteral("clicca nelle caselle per associare i numeri"),
                                      rettangoloTwips(1080, 4200, 5775, 495), piccolo,
                                      Qt::AlignLeft | Qt::AlignTop);
    impostaConsegna(consegna->text());
    // The boxes take the focus in their order, but none has it when the
    // screen opens.
    area()->setFocus();
}

void Form7::NuovoEsercizio()
{
    // A pupil on the keyboard goes on from the first box of the new board.
    const bool daTastiera = m_risposta->hasFocus();
    m_risposta->hide();
    m_risposta->clear();
    nuovoColore();
    m_tavola.nuovaTavola(contesto().random);
    mostraTavola();
    if (daTastiera)
        m_caselle[0]->setFocus();
}

void Form7::mostraTavola()
{
    for (int i = 0; i < Associativa::Caselle; ++i) {
        m_caselle[i]->setText(m_tavola.casella(i));
        const std::optional<int> colore = m_tavola.coloreCasella(i);
        if (colore)
            impostaColori(m_caselle[i], ColorePalette(*colore), Bianco);
        else
            impostaColori(m_caselle[i], Bianco, Nero);
        m_caselle[i]->setSelected(colore.has_value());
    }
    for (int k = 0; k < Associativa::Risultati; ++k) {
        const QString risultato = m_tavola.risultato(k);
        m_risultati[k]->setText(risultato);
        // Empty, a box still needs a name to be found by.
        m_risultati[k]->setAccessibleName(
            risultato.isEmpty() ? QStringLiteral("risultato %1").arg(k + 1) : risultato);
        const std::optional<int> colore = m_tavola.coloreRisultato(k);
        impostaColori(m_risultati[k], colore ? ColorePalette(*colore) : Bianco, Nero);
    }
}

void Form7::Label3_Click(int index)
{
    const Associativa::Clic esito = m_tavola.clic(index);
    if (esito == Associativa::Clic::Ignorato)
        return;
    mostraTavola();
    if (esito == Associativa::Clic::PrimaDellaCoppia)
        return;
    // Each sum is told as it is written into its box.
    annunciaSeguito(QStringLiteral("%1 + %2 = %3.")
                        .arg(parlato(m_tavola.casella(m_tavola.PrimaCasella())),
                             parlato(m_tavola.casella(index)),
                             parlato(m_tavola.risultato(m_tavola.SommeFatte() - 1))));
    if (esito == Associativa::Clic::UltimaCoppia) {
        // Named after the question it answers, the total of the three
        // results, as a voice should say it.
        QStringList somme;
        for (int k = 0; k < Associativa::Risultati; ++k)
            somme << parlato(m_tavola.risultato(k));
        m_risposta->setAccessibleName(somme.join(QStringLiteral(" + ")));
        m_risposta->show();
        m_risposta->setFocus();
        annunciaSeguito(QStringLiteral("Scrivi il totale di ") + m_risposta->accessibleName()
                        + QLatin1Char('.'));
    }
}

// A number as a voice reads it whole: the grouping of "12.000" reaches the
// voice as a pause and a decimal point.
QString Form7::parlato(const QString &numero) const
{
    return QString(numero).remove(m_formato.locale().groupSeparator());
}

void Form7::Text1_KeyUp()
{
    switch (m_tavola.totale(m_risposta->answer())) {
    case Associativa::Totale::NonNumero:
        m_risposta->clear();
        return;
    case Associativa::Totale::Giusto:
        // At the end of the counter's range the pupil keeps the board.
        if (!rispondi({true, Conteggio::Esatti, 1, Suono::Esatto})) {
            m_risposta->clear();
            return;
        }
        NuovoEsercizio();
        annunciaSeguito(QStringLiteral("Nuovi numeri."));
        return;
    case Associativa::Totale::Sbagliato:
        if (!rispondi({false, Conteggio::Esatti, -1, Suono::Errato})) {
            m_risposta->clear();
            return;
        }
        m_risposta->clear();
        m_risposta->setFocus();
        annunciaSeguito(QStringLiteral("Riprova. Scrivi il totale di ")
                        + m_risposta->accessibleName() + QLatin1Char('.'));
        return;
    }
}
