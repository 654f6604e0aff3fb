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
};
