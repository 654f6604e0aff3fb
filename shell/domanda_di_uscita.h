#pragma once

#include <QPointer>

#include <functional>

class QCloseEvent;
class QMessageBox;
class QWidget;

// A screen's way out that asks first: the question is on view once at a time,
// and the window manager's close (Alt+F4) asks it too, so nothing closes
// behind the pupil's back. A close from the program itself goes through.
class DomandaDiUscita
{
public:
    using Risposta = std::function<void(bool)>;
    // `domanda` opens the question, without waiting, and hands the answer
    // (true for Yes) to the function it is given; `risposta` acts on it.
    DomandaDiUscita(QWidget *schermo, std::function<QMessageBox *(Risposta)> domanda,
                    Risposta risposta);

    // Opens the question, unless it is on view already.
    void chiedi();
    // For the screen's closeEvent: true when it is the window manager's close,
    // refused here and asked about once the event is handled; false for a
    // close the screen lets through.
    bool rifiutaChiusura(QCloseEvent *event);

private:
    QWidget *m_schermo;
    std::function<QMessageBox *(Risposta)> m_domanda;
    Risposta m_risposta;
    QPointer<QMessageBox> m_aperta;
};
