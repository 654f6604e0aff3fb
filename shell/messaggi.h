#pragma once

#include <QString>

class QWidget;
struct Autore;

// The about text: the author's name, a rule and the e-mail address.
QString testoInformazioni(const Autore &autore);

// The about box; returns when the pupil closes it.
void MostraInformazioni(QWidget *parent, const Autore &autore);

// "Vuoi uscire dal programma?": true when the answer is Yes.
bool ChiediUscita(QWidget *parent);

// "Vuoi tornare al menù?": true when the answer is Yes.
bool chiediRitornoAlMenu(QWidget *parent);
