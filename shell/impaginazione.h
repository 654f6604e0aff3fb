#pragma once

#include "core/feedback/colori.h"

#include <QFont>
#include <QRect>

class QLabel;
class QWidget;

// The layouts are measured in twips: 15 make one pixel at 96 dots per inch.
constexpr int daTwips(int twips)
{
    return (twips * 2 + 15) / 30;
}

constexpr QRect rettangoloTwips(int left, int top, int width, int height)
{
    return {daTwips(left), daTwips(top), daTwips(width), daTwips(height)};
}

QFont carattere(const char *family, double points, bool bold = true);

// A widget's own background, not inherited by the children that draw theirs.
// Each is one palette change, and none when the colours are already those.
void impostaSfondo(QWidget *widget, Colore colore);
void impostaColori(QWidget *widget, Colore sfondo, Colore testo);

enum class Sfondo { Trasparente, Pieno };
enum class Bordo { Nessuno, Singolo };

QLabel *nuovaEtichetta(QWidget *parent, const QString &name, const QString &caption,
                       const QRect &geometry, const QFont &font, Qt::Alignment alignment,
                       Sfondo sfondo = Sfondo::Trasparente, Bordo bordo = Bordo::Nessuno);
// Sets up a label made by the caller, such as an ClickableLabel, as
// nuovaEtichetta does.
void preparaEtichetta(QLabel *label, const QString &name, const QRect &geometry, const QFont &font,
                      Qt::Alignment alignment, Sfondo sfondo = Sfondo::Trasparente,
                      Bordo bordo = Bordo::Nessuno);
