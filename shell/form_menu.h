#pragma once

#include "shell/esercizio.h"

#include <QWidget>

struct Contesto;

// The main menu: eight exercise buttons and "Esci". Every load gives it a new
// colour and sets both shared counters to 0.
class FormMenu final : public QWidget
{
    Q_OBJECT

public:
    explicit FormMenu(Contesto &contesto, QWidget *parent = nullptr);

signals:
    void esercizioScelto(Esercizio esercizio);
    void uscitaConfermata();

protected:
    // The window manager's close (Alt+F4) asks "Vuoi uscire dal programma?" as
    // "Esci" does.
    void closeEvent(QCloseEvent *event) override;

private:
    void esci();

    bool m_domandaAperta = false;
};
