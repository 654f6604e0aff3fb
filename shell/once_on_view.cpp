/*
 * Watches a window's paint events until one finds it active, or until 250 ms have passed since the
 * first that did not. Both ways lead to run(), which calls the function once.
 */
#include "shell/once_on_view.h"

#include <QEvent>
#include <QWidget>

#include <chrono>

OnceOnView::OnceOnView(QWidget *window, std::function<void()> then)
    : QObject(window)
    , m_window(window)
    , m_then(std::move(then))
{
    m_withoutFocus.setSingleShot(true);
    m_withoutFocus.setInterval(std::chrono::milliseconds(250));
    connect(&m_withoutFocus, &QTimer::timeout, this, &OnceOnView::run);
    window->installEventFilter(this);
}

bool OnceOnView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Paint) {
        if (m_window->isActiveWindow()) {
            m_window->removeEventFilter(this);
            m_withoutFocus.stop();
            // After this paint has reached the screen.
            QTimer::singleShot(0, this, &OnceOnView::run);
        } else if (!m_withoutFocus.isActive()) {
            // Later paints don't restart the timer, so steady repainting can't put the work off.
            m_withoutFocus.start();
        }
    }
    return false;
}

void OnceOnView::run()
{
    if (m_done)
        return;
    // Set before the call, in case m_then() lets events in.
    m_done = true;
    m_window->removeEventFilter(this);
    m_then();
}
