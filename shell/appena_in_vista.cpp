/*
 * Watches a window's paint events to run one callback a single time: queued behind the first paint
 * seen while the window is active, or 250 ms after a paint without the focus.
 */
#include "shell/appena_in_vista.h"

#include <QEvent>
#include <QWidget>

#include <chrono>

AppenaInVista::AppenaInVista(QWidget *finestra, std::function<void()> poi)
    : QObject(finestra)
    , m_finestra(finestra)
    , m_poi(std::move(poi))
{
    m_senzaFuoco.setSingleShot(true);
    m_senzaFuoco.setInterval(std::chrono::milliseconds(250));
    connect(&m_senzaFuoco, &QTimer::timeout, this, &AppenaInVista::esegui);
    finestra->installEventFilter(this);
}

bool AppenaInVista::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_finestra && event->type() == QEvent::Paint) {
        if (m_finestra->isActiveWindow()) {
            m_finestra->removeEventFilter(this);
            m_senzaFuoco.stop();
            // After this paint has reached the screen.
            QTimer::singleShot(0, this, &AppenaInVista::esegui);
        } else if (!m_senzaFuoco.isActive()) {
            // Started only when idle, so that further inactive paints do not push the deadline
            // back.
            m_senzaFuoco.start();
        }
    }
    // The event is not consumed: the window still has to paint itself.
    return false;
}

void AppenaInVista::esegui()
{
    if (m_fatto)
        return;
    m_fatto = true;
    m_finestra->removeEventFilter(this);
    m_poi();
}
