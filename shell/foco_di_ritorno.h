#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Where the focus goes back once one of the program's boxes closes: to the
// control of the window that had it last, the menu bar aside, since the
// keyboard goes through the menu bar to open a box from its entries. Desktops
// give the focus back themselves, but to the menu bar; a browser's page gives
// it back to nothing, nor the window the keys.
class FocoDiRitorno final : public QObject
{
    Q_OBJECT

public:
    // The window's own, made at the first call with the focus as it is then;
    // from then on it follows the focus in that window.
    static FocoDiRitorno *di(QWidget *widget);

    void restituisci();

private:
    explicit FocoDiRitorno(QWidget *finestra);

    void segui(QWidget *fuoco);

    QWidget *m_finestra;
    QPointer<QWidget> m_ultimo;
};
