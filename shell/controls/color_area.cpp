/*
 * Fills a widget with one flat colour, scheduling a repaint only when the colour really changes.
 */
#include "shell/controls/color_area.h"

#include <QColor>
#include <QPaintEvent>
#include <QPainter>

ColorArea::ColorArea(Colore color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    // Every pixel is painted here: nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorArea::setColor(Colore color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ColorArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // fromRgb ignores alpha, so the fill stays opaque as WA_OpaquePaintEvent requires.
    painter.fillRect(event->rect(), QColor::fromRgb(m_color));
}
