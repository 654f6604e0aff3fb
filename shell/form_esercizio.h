#pragma once

#include "shell/controls/color_area.h"
#include "shell/domanda_di_uscita.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>

#include <optional>

class QAction;
class QLabel;
class QMessageBox;
class FocusMark;
class GraphicalButton;
class StatusAnnouncer;
struct Contesto;

// Where the second counter, "Errati", and its caption go, in twips.
struct PosizioniErrati
{
    QPoint etichettaErrati;
    QPoint label2;
};

// Where a screen puts the frame's controls, in twips. A screen with the
// second counter has "Esatti" and "Errati" with the "Esci" button; the others
// have "punti" with the menu entry "Esci".
struct PosizioniCornice
{
    QPoint icone;
    QPoint etichettaEsatti;
    QPoint label1;
    std::optional<PosizioniErrati> errati = std::nullopt;
};

// The shared counter an answer changes.
enum class Conteggio { Esatti, Errati };

// The cue an answer plays; the pair grids are silent on a wrong pair.
enum class Suono { Esatto, Errato, Nessuno };

// An answer as the screen judged it.
struct Risposta
{
    bool giusta;
    Conteggio conteggio;
    int delta;
    Suono suono;
    // What a screen reader says of it; "Risposta esatta" or "Risposta
    // sbagliata" when empty.
    QString esito = {};
};

// What follows an answer whose counter change failed at the end of the range.
enum class AllaFineDelConteggio {
    // The answer is heard and followed as usual: every screen but Form7.
    SiProsegue,
    // Neither the cue nor what follows: the associative board.
    SiFerma,
};

// The frame every exercise screen shares: face icons, counters, menu bar,
// reset, about box, the way back to the menu and the activation step. An
// exercise adds its own controls to area(), supplies NuovoEsercizio and
// reports each judged answer through rispondi().
//
// The end of the counters' range: a counter never wraps round and is never
// clamped. A change that would take it past -32768 or 32767 is dropped whole,
// and the label shows the value kept. The answer is still judged, its face
// shown, its cue heard and, when right, the next question or board comes, so
// the pupil is never stuck. Only the associative board stops there, as its
// rules say: the face changes, and neither the cue nor the new board follows.
class FormEsercizio : public QMainWindow
{
    Q_OBJECT

public:
    // The activation step, run once for each opening from the menu: a message
    // box closing or a switch to another program does not run it again.
    void attiva();

signals:
    // Yes to "Vuoi tornare al menù?".
    void ritornoAlMenu();

protected:
    // The window manager's close (Alt+F4) asks "Vuoi tornare al menù?" like the
    // screen's own way out; only the navigator closes the screen.
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

    FormEsercizio(Contesto &contesto, const QString &name, const PosizioniCornice &posizioni,
                  AllaFineDelConteggio fine = AllaFineDelConteggio::SiProsegue);

    Contesto &contesto() const { return m_contesto; }
    // The client area below the menu bar, where the layouts are measured from.
    QWidget *area() const { return m_area; }
    // Only on the screens with two counters; it follows the answer box in the
    // tab order.
    GraphicalButton *bottoneEsci() const { return m_bottoneEsci; }

    // A new background from the colour table.
    void nuovoColore();
    // Shows the answer's face, changes its counter and the counter's label
    // and plays its cue. Returns whether the counter moved; what comes next is
    // the screen's to decide.
    bool rispondi(const Risposta &risposta);
    // A change of a counter with no answer behind it, such as the price of a
    // new set: no face and no cue. Returns whether the counter moved.
    bool cambiaConteggio(Conteggio conteggio, int delta);
    // Tells a screen reader what has happened, followed by the counts shown.
    void annuncia(const QString &fatto);
    // Tells a screen reader what comes next (a new question, new tiles), after
    // what has happened.
    void annunciaSeguito(const QString &seguito);
    // What the pupil is asked to do, told as the screen opens.
    void impostaConsegna(const QString &consegna) { m_consegna = consegna; }

private:
    virtual void NuovoEsercizio() = 0;

    // The laughing face for a right answer, the sad one for a wrong one.
    void mostraEsito(bool giusto);

    void azzera();
    void esci();
    void informazioni();
    // F10, as on the desktops the pupils know: the menu bar takes the
    // keyboard, as with Alt.
    void apriBarraDeiMenu();
    QString conteggi() const;

    Contesto &m_contesto;
    ColorArea *m_area = nullptr;
    QLabel *m_iconaSi = nullptr;
    QLabel *m_iconaNo = nullptr;
    QLabel *m_etichettaEsatti = nullptr;
    QLabel *m_etichettaErrati = nullptr;
    GraphicalButton *m_bottoneEsci = nullptr;
    AllaFineDelConteggio m_fine;
    StatusAnnouncer *m_annuncio = nullptr;
    QString m_consegna;
    // The task is still to be told when the window becomes active.
    bool m_consegnaDaDire = false;
    FocusMark *m_segnoFuoco = nullptr;
    DomandaDiUscita m_uscita;
    QPointer<QMessageBox> m_informazioni;
};
