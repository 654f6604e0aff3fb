#include "shell/etichetta_cliccabile.h"

#include <QMouseEvent>

void EtichettaCliccabile::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    m_premuta = true;
    event->accept();
}

void EtichettaCliccabile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    const bool cliccata = m_premuta && rect().contains(event->position().toPoint());
    m_premuta = false;
    event->accept();
    if (cliccata)
        emit this->cliccata();
}
