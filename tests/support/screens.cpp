#include "support/screens.h"

#include "shell/applicazione.h"

#include <QApplication>
#include <QWidget>

void closeAllScreens()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ScreenTest::initTestCase()
{
    preparaApplicazione(*qApp);
}

void ScreenTest::cleanup()
{
    closeAllScreens();
}
