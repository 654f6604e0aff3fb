#include "shell/controls/number_pad.h"

#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// In pixels at factor 1: a child's fingertip, as large as the screens' own
// buttons are tall, with room between keys for a finger that lands off
// centre.
constexpr int lato = 64;
constexpr int spazio = 8;
constexpr int largo = 2 * lato + spazio;
constexpr int cifrePerRiga = 5;

struct Tasto
{
    const char *nome;
    const char16_t *testo;
    Qt::Key key;
    const char16_t *carattere;
};

// The digits in the order of a row of keys, left to right and top to bottom;
// the wide keys close each row.
constexpr std::array<Tasto, 10> cifre{{
    {"Tasto1", u"1", Qt::Key_1, u"1"},
    {"Tasto2", u"2", Qt::Key_2, u"2"},
    {"Tasto3", u"3", Qt::Key_3, u"3"},
    {"Tasto4", u"4", Qt::Key_4, u"4"},
    {"Tasto5", u"5", Qt::Key_5, u"5"},
    {"Tasto6", u"6", Qt::Key_6, u"6"},
    {"Tasto7", u"7", Qt::Key_7, u"7"},
    {"Tasto8", u"8", Qt::Key_8, u"8"},
    {"Tasto9", u"9", Qt::Key_9, u"9"},
    {"Tasto0", u"0", Qt::Key_0, u"0"},
}};
constexpr Tasto cancella{"TastoCancella", u"Cancella", Qt::Key_Backspace, u"\b"};
constexpr Tasto invio{"TastoInvio", u"Invio", Qt::Key_Return, u"\r"};

} // namespace

QSize NumberPad::designedSize()
{
    return {cifrePerRiga * (lato + spazio) + largo, 2 * lato + spazio};
}

NumberPad::NumberPad(QWidget *box, QWidget *parent)
    : QWidget(parent)
    , m_box(box)
{
    setObjectName(QStringLiteral("Tastierino"));
    setAccessibleName(QStringLiteral("tastierino"));
    resize(designedSize());

    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(18);
    font.setBold(true);
    const auto nuovoTasto = [this, &font](const Tasto &tasto, QRect where) {
        auto *button = new QPushButton(QString::fromUtf16(tasto.testo), this);
        button->setObjectName(QLatin1String(tasto.nome));
        button->setFont(font);
        button->setGeometry(where);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this,
                [this, key = tasto.key, text = QString::fromUtf16(tasto.carattere)] {
                    type(key, text);
                });
    };
    for (int i = 0; i < int(cifre.size()); ++i)
        nuovoTasto(cifre[i], QRect((i % cifrePerRiga) * (lato + spazio),
                                   (i / cifrePerRiga) * (lato + spazio), lato, lato));
    const int destra = cifrePerRiga * (lato + spazio);
    nuovoTasto(cancella, QRect(destra, 0, largo, lato));
    nuovoTasto(invio, QRect(destra, lato + spazio, largo, lato));
}

// A press and its release, as the keyboard sends them; Enter answers on its
// release.
void NumberPad::type(Qt::Key key, const QString &text)
{
    if (!m_box || !m_box->isVisible())
        return;
    m_box->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(m_box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(m_box, &release);
}
