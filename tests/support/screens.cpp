#include "support/screens.h"

#include "shell/applicazione.h"
#include "shell/form_esercizio.h"
#include "shell/impaginazione.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

void closeAllScreens()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void openAsFromMenu(FormEsercizio *form)
{
    mostraATuttoSchermo(form);
    form->attiva();
    if (!QTest::qWaitForWindowActive(form))
        qWarning("the screen did not become active");
}

void ScreenTest::initTestCase()
{
    preparaApplicazione(*qApp);
}

void ScreenTest::cleanup()
{
    closeAllScreens();
}
