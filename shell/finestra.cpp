/*
 * Sets up the program's top-level windows and brings them up over the whole screen.
 */
#include "shell/finestra.h"

#include <QScreen>
#include <QWidget>

void preparaFinestra(QWidget *window)
{
    // Changing the flags hides a visible window, so this comes before mostraATuttoSchermo().
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Numbrillo"));
}

void mostraATuttoSchermo(QWidget *window)
{
    if (const QScreen *screen = window->screen())
        window->setGeometry(screen->geometry());
    window->showFullScreen();
    window->raise();
    window->activateWindow();
}
