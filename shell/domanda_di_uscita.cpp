#include "shell/domanda_di_uscita.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QWidget>

#include <utility>

DomandaDiUscita::DomandaDiUscita(QWidget *schermo, std::function<QMessageBox *(Risposta)> domanda,
                                 Risposta risposta)
    : m_schermo(schermo)
    , m_domanda(std::move(domanda))
    , m_risposta(std::move(risposta))
{}

void DomandaDiUscita::chiedi()
{
    if (m_aperta)
        return;
    m_aperta = m_domanda([this](bool si) {
        // The box is deleted a moment later; the question may be asked again
        // from now on.
        m_aperta.clear();
        m_risposta(si);
    });
}

bool DomandaDiUscita::rifiutaChiusura(QCloseEvent *event)
{
    if (!event->spontaneous())
        return false;
    event->ignore();
    // Once the close event is over, as for any other request: the box then
    // opens on an active window and takes the focus as it does from "Esci".
    QMetaObject::invokeMethod(
        m_schermo, [this] { chiedi(); }, Qt::QueuedConnection);
    return true;
}
