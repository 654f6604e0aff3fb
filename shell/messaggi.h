#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;
struct Autore;

// The program's boxes open without waiting for the pupil: each is modal,
// deletes itself once closed and hands the answer to a function, after the
// box has gone and the focus is back where it was (FocoDiRitorno). No nested
// event loop, so the same code runs in a browser's page, where none can run.

// The about text: the author's name, a rule and the e-mail address.
QString testoInformazioni(const Autore &autore);

// The about box.
QMessageBox *MostraInformazioni(QWidget *parent, const Autore &autore);

// "Vuoi uscire dal programma?": `risposta` gets true when the answer is Yes.
QMessageBox *ChiediUscita(QWidget *parent, std::function<void(bool)> risposta);

// "Vuoi tornare al menù?": `risposta` gets true when the answer is Yes.
QMessageBox *chiediRitornoAlMenu(QWidget *parent, std::function<void(bool)> risposta);
