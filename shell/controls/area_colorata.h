#pragma once

#include "core/feedback/colori.h"

#include <QWidget>

// A plain area that paints its own background colour. A new colour repaints
// it and its children once, as any change of colour must, but leaves their
// palettes alone: a palette set on a parent reaches every child, and each
// then drops what it had cached for the old one.
class AreaColorata final : public QWidget
{
    Q_OBJECT

public:
    explicit AreaColorata(Colore colore, QWidget *parent = nullptr);

    Colore colore() const { return m_colore; }
    void setColore(Colore colore);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Colore m_colore;
};
