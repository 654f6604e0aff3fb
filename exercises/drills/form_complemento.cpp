#include "exercises/drills/form_complemento.h"

#include "core/numero_testo.h"
#include "shell/contesto.h"
#include "shell/controls/answer_box.h"
#include "shell/controls/graphical_button.h"
#include "shell/impaginazione.h"

#include <QLabel>

FormComplemento::FormComplemento(Contesto &contesto, const QString &name,
                                 const RigaFormComplemento &riga)
    : FormEsercizio(contesto, name, riga.cornice)
    , m_complemento(riga.complemento)
    , m_dopoIlNumero(riga.dopoIlNumero)
    , m_domandaParlata(riga.domandaParlata)
{
    const QFont grande = carattere("Arial", 26.25);
    m_domanda = nuovaEtichetta(area(), QStringLiteral("Label3"), QStringLiteral("Label3"),
                               rettangoloTwips(600, 720, 6735, 1215), grande,
                               Qt::AlignHCenter | Qt::AlignTop, Sfondo::Pieno, Bordo::Singolo);

    m_risposta = new AnswerBox(QStringLiteral("Text1"), area());
    m_risposta->setGeometry(rettangoloTwips(2160, 3480, 3495, 1215));
    m_risposta->setFont(grande);
    m_risposta->setPlainText(QStringLiteral("Text1"));
    // Below the question and the box, left of the counters and "Esci".
    m_risposta->offerNumberPad({daTwips(600), daTwips(5700)}, contesto.lavagna);
    connect(m_risposta, &AnswerBox::enterReleased, this, &FormComplemento::Text1_KeyUp);
    setTabOrder(m_risposta, bottoneEsci());
}

void FormComplemento::NuovoEsercizio()
{
    nuovoColore();
    const int mostrato = m_complemento.nuovaDomanda(contesto().random);
    m_domanda->setText(NumeroInTesto(mostrato) + QString::fromUtf16(m_dopoIlNumero));
    // The box shows no question: it is named after the one it answers, as a
    // voice should say it. (Renamed while it has the focus, a screen reader
    // hears the new name when the focus comes back; the answer's
    // announcement tells the new question meanwhile.)
    m_risposta->setAccessibleName(QString::fromUtf16(m_domandaParlata).arg(mostrato));
    m_risposta->clear();
    m_risposta->setFocus();
}

void FormComplemento::Text1_KeyUp()
{
    if (m_complemento.giusta(m_risposta->answer())) {
        rispondi({true, Conteggio::Esatti, 1, Suono::Esatto});
        NuovoEsercizio();
        annunciaSeguito(m_risposta->accessibleName());
    } else {
        rispondi({false, Conteggio::Errati, 1, Suono::Errato});
        m_risposta->clear();
        m_risposta->setFocus();
        annunciaSeguito(QStringLiteral("Riprova. ") + m_risposta->accessibleName());
    }
}

Form1::Form1(Contesto &contesto)
    : FormComplemento(contesto, QStringLiteral("Form1"), RigaForm1)
{}

Form3::Form3(Contesto &contesto)
    : FormComplemento(contesto, QStringLiteral("Form3"), RigaForm3)
{}
