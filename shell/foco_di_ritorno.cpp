/*
 * Keeps one focus tracker as a child of each window that asks for it, updated on focus changes and
 * read by restituisci() to put the focus back.
 */
#include "shell/foco_di_ritorno.h"

#include <QApplication>
#include <QMenuBar>
#include <QWidget>

FocoDiRitorno *FocoDiRitorno::di(QWidget *widget)
{
    QWidget *finestra = widget->window();
    // Direct children only, so another window's tracker nested deeper is not taken for this one's.
    if (auto *esistente =
            finestra->findChild<FocoDiRitorno *>(QString(), Qt::FindDirectChildrenOnly))
        return esistente;
    return new FocoDiRitorno(finestra);
}

FocoDiRitorno::FocoDiRitorno(QWidget *finestra)
    : QObject(finestra)
    , m_finestra(finestra)
{
    segui(QApplication::focusWidget());
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *ora) { segui(ora); });
}

void FocoDiRitorno::segui(QWidget *fuoco)
{
    // Only the window's own widgets are asked for theirs: the window may be
    // going, its children with it.
    if (fuoco && fuoco->window() == m_finestra && !qobject_cast<QMenuBar *>(fuoco))
        m_ultimo = fuoco;
}

void FocoDiRitorno::restituisci()
{
    // Null once the control is destroyed, as m_ultimo is a QPointer; nothing is then restored.
    QWidget *controllo = m_ultimo;
    if (!controllo || !controllo->isVisible())
        return;
#ifdef Q_OS_WASM
    controllo->activateWindow();
#endif
    if (controllo->isEnabled() && !controllo->hasFocus())
        controllo->setFocus(Qt::OtherFocusReason);
}
