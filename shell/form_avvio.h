#pragma once

#include <QWidget>

struct Contesto;

// The title screen: the program's name and the "Avvio" button.
class FormAvvio final : public QWidget
{
    Q_OBJECT

public:
    explicit FormAvvio(Contesto &contesto, QWidget *parent = nullptr);

signals:
    void avvioRichiesto();
    // Yes to "Vuoi uscire dal programma?", asked when the window manager
    // closes the title screen (Alt+F4).
    void uscitaConfermata();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void esci();

    bool m_domandaAperta = false;
};
