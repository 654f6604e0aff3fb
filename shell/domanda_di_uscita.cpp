#include "shell/domanda_di_uscita.h"

#include <QCloseEvent>
#include <QWidget>

#include <utility>

DomandaDiUscita::DomandaDiUscita(QWidget *schermo, std::function<bool()> domanda,
                                 std::function<void(bool)> risposta)
    : m_schermo(schermo)
    , m_domanda(std::move(domanda))
    , m_risposta(std::move(risposta))
{}

void DomandaDiUscita::chiedi()
{
    if (std::exchange(m_aperta, true))
        return;
    const bool si = m_domanda();
    m_aperta = false;
    m_risposta(si);
}

bool DomandaDiUscita::rifiutaChiusura(QCloseEvent *event)
{
    if (!event->spontaneous())
        return false;
    event->ignore();
    // Not from inside the close event: the question runs an event loop, and
    // Yes may close this very screen.
    QMetaObject::invokeMethod(
        m_schermo, [this] { chiedi(); }, Qt::QueuedConnection);
    return true;
}
