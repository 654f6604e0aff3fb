#pragma once

#include <functional>

class QCloseEvent;
class QWidget;

// A screen's way out that asks first: the question is asked once at a time,
// and the window manager's close (Alt+F4) asks it too, so nothing closes
// behind the pupil's back. A close from the program itself goes through.
class DomandaDiUscita
{
public:
    // `domanda` asks and returns whether the answer is Yes; `risposta` acts
    // on that answer.
    DomandaDiUscita(QWidget *schermo, std::function<bool()> domanda,
                    std::function<void(bool)> risposta);

    // Asks, unless the question is open already.
    void chiedi();
    // For the screen's closeEvent: true when it is the window manager's close,
    // refused here and asked about once the event is handled; false for a
    // close the screen lets through.
    bool rifiutaChiusura(QCloseEvent *event);

private:
    QWidget *m_schermo;
    std::function<bool()> m_domanda;
    std::function<void(bool)> m_risposta;
    bool m_aperta = false;
};
