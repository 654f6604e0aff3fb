#include "shell/impaginazione.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <optional>

QFont carattere(const char *family, double points, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

namespace {

// Whether the widget has `colore` of its own in `role`, not inherited.
bool giaImpostato(const QPalette &palette, QPalette::ColorRole role, Colore colore)
{
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (!palette.isBrushSet(group, role)
            || palette.color(group, role) != QColor::fromRgb(colore))
            return false;
    }
    return true;
}

void impostaRuoli(QWidget *widget, std::optional<Colore> sfondo, std::optional<Colore> testo)
{
    const QPalette &attuale = widget->palette();
    const auto cambia = [&attuale](QPalette::ColorRole role, std::optional<Colore> colore) {
        return colore && !giaImpostato(attuale, role, *colore);
    };
    const bool cambiaSfondo = cambia(widget->backgroundRole(), sfondo);
    if (cambiaSfondo || cambia(widget->foregroundRole(), testo)) {
        QPalette palette = attuale;
        if (sfondo)
            palette.setColor(widget->backgroundRole(), QColor::fromRgb(*sfondo));
        if (testo)
            palette.setColor(widget->foregroundRole(), QColor::fromRgb(*testo));
        widget->setPalette(palette);
    }
    if (sfondo)
        widget->setAutoFillBackground(true);
}

} // namespace

void impostaSfondo(QWidget *widget, Colore colore)
{
    impostaRuoli(widget, colore, std::nullopt);
}

void impostaColori(QWidget *widget, Colore sfondo, Colore testo)
{
    impostaRuoli(widget, sfondo, testo);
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
