#pragma once

#include "shell/form_con_uscita.h"

struct Contesto;

// The title screen: the program's name and the "Avvio" button.
class FormAvvio final : public FormConUscita
{
    Q_OBJECT

public:
    explicit FormAvvio(Contesto &contesto);

signals:
    void avvioRichiesto();
};
