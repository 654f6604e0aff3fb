#include "shell/controls/area_colorata.h"

#include <QColor>
#include <QPaintEvent>
#include <QPainter>

AreaColorata::AreaColorata(Colore colore, QWidget *parent)
    : QWidget(parent)
    , m_colore(colore)
{
    // Every pixel is painted here: nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AreaColorata::setColore(Colore colore)
{
    if (colore == m_colore)
        return;
    m_colore = colore;
    update();
}

void AreaColorata::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor::fromRgb(m_colore));
}
