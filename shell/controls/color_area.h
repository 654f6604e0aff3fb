#pragma once

#include "core/feedback/colori.h"

#include <QWidget>

// A plain area that paints its own background colour: a screen's ground. A
// new colour repaints it and its children once, as any change of colour must,
// but leaves their palettes alone: a palette set on a parent reaches every
// child, each then drops what it had cached for the old one, and the style
// keys its pictures of each child by the new palette, keys that Qt 6.4's
// pixmap cache keeps for good.
class ColorArea : public QWidget
{
    Q_OBJECT

public:
    explicit ColorArea(Colore color, QWidget *parent = nullptr);

    Colore color() const { return m_color; }
    void setColor(Colore color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Colore m_color;
};
