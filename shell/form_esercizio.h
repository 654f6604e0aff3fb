#pragma once

#include "feedback/colours.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>

class QAction;
class QLabel;
class GraphicalButton;
struct Contesto;

// Where a screen puts the frame's controls, in twips.
struct PosizioniCornice
{
    QPoint icone;
    QPoint etichettaEsatti;
    QPoint label1;
    QPoint etichettaErrati; // only with Contatori::EsattiEErrati
    QPoint label2;
};

// "Esatti" and "Errati" with the "Esci" button, or "punti" with the menu entry
// "Esci".
enum class Contatori { EsattiEErrati, Punti };

// The frame every exercise screen shares: face icons, counters, menu bar,
// reset, about box, the way back to the menu and the activation step. An
// exercise adds its own controls to area() and supplies NuovoEsercizio.
class FormEsercizio : public QMainWindow
{
    Q_OBJECT

public:
    ~FormEsercizio() override;

    // The activation step, run once for each opening from the menu: a message
    // box closing or a switch to another program does not run it again.
    void attiva();

    // The background the current question or board was given.
    Colore coloreSfondo() const { return m_colore; }

signals:
    // Yes to "Vuoi tornare al menù?".
    void ritornoAlMenu();

protected:
    // The window manager's close (Alt+F4) asks "Vuoi tornare al menù?" like the
    // screen's own way out; only the navigator closes the screen.
    void closeEvent(QCloseEvent *event) override;

    FormEsercizio(Contesto &contesto, const QString &name, Contatori contatori,
                  const PosizioniCornice &posizioni, QWidget *parent = nullptr);

    Contesto &contesto() const { return m_contesto; }
    // The client area below the menu bar, where the layouts are measured from.
    QWidget *area() const { return m_area; }
    // Only on the screens with two counters; it follows the answer box in the
    // tab order.
    GraphicalButton *bottoneEsci() const { return m_bottoneEsci; }

    // A new background from the colour table.
    void nuovoColore();
    // The laughing face for a right answer, the sad one for a wrong one.
    void mostraEsito(bool giusto);
    // Changes a shared counter and shows it. Returns false, leaving the
    // counter as it was, when the change would leave the 16-bit range.
    bool cambiaEsatti(int delta);
    bool cambiaErrati(int delta);

private:
    virtual void NuovoEsercizio() = 0;

    void azzera();
    void esci();
    void informazioni();
    // Gives the focus back to the control that had it before a message box,
    // rather than to the menu bar the keyboard went through to open it.
    void restituisciFuoco();

    Contesto &m_contesto;
    QWidget *m_area = nullptr;
    QLabel *m_iconaSi = nullptr;
    QLabel *m_iconaNo = nullptr;
    QLabel *m_etichettaEsatti = nullptr;
    QLabel *m_etichettaErrati = nullptr;
    GraphicalButton *m_bottoneEsci = nullptr;
    Colore m_colore = ColoreDiProgetto;
    QPointer<QWidget> m_ultimoControllo;
    QMetaObject::Connection m_tracciaFuoco;
    bool m_domandaAperta = false;
};
