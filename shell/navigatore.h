#pragma once

#include "shell/esercizio.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class FormEsercizio;
struct Contesto;

// Which screen is open, and the order in which screens open and close: the
// next screen is shown first and the current one closed after, except on the
// way back to the menu, which closes the exercise first.
class Navigatore final : public QObject
{
    Q_OBJECT

public:
    // Builds an exercise screen.
    using Fabbrica = std::function<FormEsercizio *(Esercizio, Contesto &)>;

    Navigatore(Contesto &contesto, Fabbrica fabbrica);

    // Shows the title screen.
    void avvia();
    QWidget *schermataAperta() const { return m_aperta; }

signals:
    // Yes to "Vuoi uscire dal programma?": the program ends.
    void fineProgramma();

private:
    void mostraMenu();
    void apriEsercizio(Esercizio esercizio);
    void tornaAlMenu();
    void chiudiAperta();
    void mostra(QWidget *schermata);

    Contesto &m_contesto;
    Fabbrica m_fabbrica;
    QPointer<QWidget> m_aperta;
};
