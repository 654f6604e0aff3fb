#pragma once

#include "shell/controls/color_area.h"
#include "shell/domanda_di_uscita.h"

class QAccessibleInterface;

// A screen whose way out is "Vuoi uscire dal programma?": the title screen and
// the menu. The window manager's close (Alt+F4) asks the same question, so
// nothing closes behind the pupil's back. Its colour is painted as the
// exercise screens' area is, with no palette on the window.
class FormConUscita : public ColorArea
{
    Q_OBJECT

public:
    // A window, as the exercise screens are to a screen reader, not the
    // filler a plain widget is.
    static QAccessibleInterface *accessibleFactory(const QString &className, QObject *object);

signals:
    // Yes to "Vuoi uscire dal programma?".
    void uscitaConfermata();

protected:
    FormConUscita();

    // Asks the question, once at a time.
    void esci();
    void closeEvent(QCloseEvent *event) override;

private:
    DomandaDiUscita m_uscita;
};
