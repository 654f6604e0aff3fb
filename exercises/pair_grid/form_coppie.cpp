#include "exercises/pair_grid/form_coppie.h"

#include "core/numero_testo.h"
#include "shell/contesto.h"
#include "shell/controls/clickable_label.h"
#include "shell/impaginazione.h"

#include <QLabel>

namespace {

// The index of the box in each place of the grid, row by row. The last two
// columns run upwards from the bottom.
constexpr int Righe = 4;
constexpr int Colonne = 7;
constexpr int Griglia[Righe][Colonne] = {
    {0, 1, 2, 3, 4, 23, 27},
    {5, 6, 7, 8, 9, 22, 26},
    {14, 13, 12, 11, 10, 21, 25},
    {19, 18, 17, 16, 15, 20, 24},
};

} // namespace

FormCoppie::FormCoppie(Contesto &contesto, const QString &name, const RigaFormCoppie &riga)
    : FormEsercizio(contesto, name, riga.cornice)
    , m_coppie(riga.coppie)
{
    const QFont numeri = carattere("MS Sans Serif", 18);
    for (int r = 0; r < Righe; ++r) {
        for (int c = 0; c < Colonne; ++c) {
            const int index = Griglia[r][c];
            auto *casella = new ClickableLabel(area());
            casella->setObjectName(QStringLiteral("Label3(%1)").arg(index));
            casella->setGeometry(rettangoloTwips(120 + 1200 * c, 480 + 1080 * r, 855, 735));
            casella->setFont(numeri);
            casella->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            casella->setFrameStyle(QFrame::Box | QFrame::Plain);
            impostaSfondo(casella, Bianco);
            connect(casella, &ClickableLabel::clicked, this,
                    [this, index] { Label3_Click(index); });
            m_caselle[static_cast<std::size_t>(index)] = casella;
        }
    }

    m_indicatore = nuovaEtichetta(area(), QStringLiteral("Label2"), QString(),
                                  rettangoloTwips(8400, 3000, 975, 855), font(),
                                  Qt::AlignLeft | Qt::AlignTop, Sfondo::Pieno, Bordo::Singolo);
    m_indicatore->setAccessibleName(QStringLiteral("colore della prossima coppia"));
    nuovaEtichetta(area(), QStringLiteral("Label4"), QString::fromUtf16(riga.consegna),
                   rettangoloTwips(840, 4800, 5775, 495), carattere("MS Sans Serif", 12),
                   Qt::AlignLeft | Qt::AlignTop);
    impostaConsegna(QString::fromUtf16(riga.consegna));
    // The boxes take the focus in the order they were made, row by row, but
    // none has it when the screen opens.
    area()->setFocus();
}

void FormCoppie::NuovoEsercizio()
{
    nuovoColore();
    m_coppie.nuovoTabellone(contesto().random);
    dipingiIndicatore();
    for (int i = 0; i < Coppie::NumeroCaselle; ++i) {
        m_caselle[static_cast<std::size_t>(i)]->setText(NumeroInTesto(m_coppie.valore(i)));
        dipingiCasella(i);
    }
}

void FormCoppie::Label3_Click(int index)
{
    switch (m_coppie.clicca(index)) {
    case Coppie::Esito::PrimaCasella:
        dipingiCasella(index);
        break;
    case Coppie::Esito::Giusta:
        dipingiCasella(index);
        dipingiIndicatore();
        rispondi(
            {true, Conteggio::Esatti, 1, Suono::Esatto, coppia(QStringLiteral("Coppia esatta"))});
        break;
    case Coppie::Esito::Sbagliata:
        rispondi({false, Conteggio::Esatti, -1, Suono::Nessuno,
                  coppia(QStringLiteral("Coppia sbagliata"))});
        dipingiCasella(m_coppie.PrimaCasella());
        dipingiCasella(m_coppie.SecondaCasella());
        break;
    }
    if (m_coppie.completo()) {
        NuovoEsercizio();
        annunciaSeguito(QStringLiteral("Nuova tabella."));
    }
}

QString FormCoppie::coppia(const QString &esito) const
{
    const int prima = m_coppie.valore(m_coppie.PrimaCasella());
    const int seconda = m_coppie.valore(m_coppie.SecondaCasella());
    return QStringLiteral("%1, %2 + %3 = %4")
        .arg(esito)
        .arg(prima)
        .arg(seconda)
        .arg(prima + seconda);
}

void FormCoppie::dipingiCasella(int index)
{
    ClickableLabel *casella = m_caselle[static_cast<std::size_t>(index)];
    const std::optional<int> colore = m_coppie.colore(index);
    impostaColori(casella, colore ? ColorePalette(*colore) : Bianco, colore ? Bianco : Nero);
    casella->setSelected(colore.has_value());
}

void FormCoppie::dipingiIndicatore()
{
    impostaSfondo(m_indicatore, ColorePalette(m_coppie.ColoreCoppia()));
}

Form5::Form5(Contesto &contesto)
    : FormCoppie(contesto, QStringLiteral("Form5"), RigaForm5)
{}

Form6::Form6(Contesto &contesto)
    : FormCoppie(contesto, QStringLiteral("Form6"), RigaForm6)
{}

Form8::Form8(Contesto &contesto)
    : FormCoppie(contesto, QStringLiteral("Form8"), RigaForm8)
{}
