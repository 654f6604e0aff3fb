#include "shell/messaggi.h"

#include "shell/contesto.h"
#include "shell/controls/focus_mark.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

// The focus goes back where it was once a box closes: desktops do it
// themselves, a browser's page does not, nor gives the window the keys again.
class FocoDiRitorno
{
public:
    FocoDiRitorno()
        : m_widget(QApplication::focusWidget())
    {}
    ~FocoDiRitorno()
    {
        if (!m_widget || !m_widget->isVisible())
            return;
#ifdef Q_OS_WASM
        m_widget->activateWindow();
#endif
        if (!m_widget->hasFocus())
            m_widget->setFocus(Qt::OtherFocusReason);
    }
    FocoDiRitorno(const FocoDiRitorno &) = delete;
    FocoDiRitorno &operator=(const FocoDiRitorno &) = delete;

private:
    QPointer<QWidget> m_widget;
};

bool chiedi(QWidget *parent, const QString &domanda)
{
    const FocoDiRitorno foco;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Numbrillo"), domanda,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    new FocusMark(&box);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

QString testoInformazioni(const Autore &autore)
{
    return autore.nome + QStringLiteral("  \r\n ") + QString(23, QLatin1Char('-'))
           + QStringLiteral(" \r\nmail: ") + autore.posta;
}

void MostraInformazioni(QWidget *parent, const Autore &autore)
{
    const FocoDiRitorno foco;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Numbrillo"),
                    testoInformazioni(autore), QMessageBox::Ok, parent);
    new FocusMark(&box);
    box.exec();
}

bool ChiediUscita(QWidget *parent)
{
    return chiedi(parent, QStringLiteral("Vuoi uscire dal programma?"));
}

bool chiediRitornoAlMenu(QWidget *parent)
{
    return chiedi(parent, QStringLiteral("Vuoi tornare al menù?"));
}
