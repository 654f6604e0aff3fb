#pragma once

#include "shell/esercizio.h"

#include "shell/form_con_uscita.h"

struct Contesto;

// The main menu: eight exercise buttons and "Esci". Every load gives it a new
// colour and sets both shared counters to 0.
class FormMenu final : public FormConUscita
{
    Q_OBJECT

public:
    explicit FormMenu(Contesto &contesto);

signals:
    void esercizioScelto(Esercizio esercizio);
};
