#include "exercises/drills/form_complemento.h"

#include "core/numero_testo.h"
#include "shell/answer_box.h"
#include "shell/contesto.h"
#include "shell/graphical_button.h"
#include "shell/impaginazione.h"

#include <QLabel>

FormComplemento::FormComplemento(Contesto &contesto, const QString &name,
                                 const RigaFormComplemento &riga, QWidget *parent)
    : FormEsercizio(contesto, name, Contatori::EsattiEErrati, riga.cornice, parent)
    , m_complemento(riga.complemento, contesto.modulo)
    , m_dopoIlNumero(riga.dopoIlNumero)
{
    const QFont grande = carattere("Arial", 26.25);
    m_domanda = nuovaEtichetta(area(), QStringLiteral("Label3"), QStringLiteral("Label3"),
                               rettangoloTwips(600, 720, 6735, 1215), grande,
                               Qt::AlignHCenter | Qt::AlignTop, Sfondo::Pieno, Bordo::Singolo);

    m_risposta = new AnswerBox(QStringLiteral("Text1"), area());
    m_risposta->setGeometry(rettangoloTwips(2160, 3480, 3495, 1215));
    m_risposta->setFont(grande);
    m_risposta->setPlainText(QStringLiteral("Text1"));
    connect(m_risposta, &AnswerBox::enterReleased, this, &FormComplemento::Text1_KeyUp);
    setTabOrder(m_risposta, bottoneEsci());
}

void FormComplemento::NuovoEsercizio()
{
    nuovoColore();
    m_domanda->setText(NumeroInTesto(m_complemento.nuovaDomanda(contesto().random))
                       + QString::fromUtf16(m_dopoIlNumero));
    // The box is named after the question it answers.
    m_risposta->setAccessibleName(m_domanda->text());
    m_risposta->clear();
    m_risposta->setFocus();
}

void FormComplemento::Text1_KeyUp()
{
    if (m_complemento.giusta(m_risposta->answer())) {
        rispondi({true, Conteggio::Esatti, 1, Suono::Esatto});
        NuovoEsercizio();
    } else {
        rispondi({false, Conteggio::Errati, 1, Suono::Errato});
        m_risposta->clear();
        m_risposta->setFocus();
    }
}

Form1::Form1(Contesto &contesto, QWidget *parent)
    : FormComplemento(contesto, QStringLiteral("Form1"), RigaForm1, parent)
{}

Form3::Form3(Contesto &contesto, QWidget *parent)
    : FormComplemento(contesto, QStringLiteral("Form3"), RigaForm3, parent)
{}
