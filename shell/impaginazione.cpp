#include "shell/impaginazione.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QWidget>

QFont carattere(const char *family, double points, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void impostaSfondo(QWidget *widget, Colore colore)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), QColor::fromRgb(colore));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void impostaColoreTesto(QWidget *widget, Colore colore)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->foregroundRole(), QColor::fromRgb(colore));
    widget->setPalette(palette);
}

Colore coloreSfondo(const QWidget *widget)
{
    return widget->palette().color(widget->backgroundRole()).rgb() & 0xFFFFFF;
}

void preparaFinestra(QWidget *window)
{
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Numbrillo"));
}

void mostraATuttoSchermo(QWidget *window)
{
    if (const QScreen *screen = window->screen())
        window->setGeometry(screen->geometry());
    window->showFullScreen();
    window->raise();
    window->activateWindow();
}

QLabel *nuovaEtichetta(QWidget *parent, const QString &name, const QString &caption,
                       const QRect &geometry, const QFont &font, Qt::Alignment alignment,
                       Sfondo sfondo, Bordo bordo)
{
    auto *label = new QLabel(caption, parent);
    preparaEtichetta(label, name, geometry, font, alignment, sfondo, bordo);
    return label;
}

void preparaEtichetta(QLabel *label, const QString &name, const QRect &geometry, const QFont &font,
                      Qt::Alignment alignment, Sfondo sfondo, Bordo bordo)
{
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    if (sfondo == Sfondo::Pieno)
        impostaSfondo(label, Bianco);
    if (bordo == Bordo::Singolo) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
    }
}
