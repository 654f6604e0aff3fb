#pragma once

#include "shell/impaginazione.h"

#include <QSize>

#include <optional>

class QScreen;

// The largest screen as designed, the title screen: every control of every
// screen lies inside it.
inline constexpr QSize areaDisegno{daTwips(10530), daTwips(9075)};

// The scale factor, in device pixels per layout pixel, for a display of
// `pixel` device pixels now shown at `attuale` (the desktop's own factor).
// With `adatta`, the largest that keeps the design area on the display. Without
// it the desktop's own, as long as the design area stays on the display, and
// never less than 1: a program that does not fit is scaled down just enough.
// Factors are whole eighths, so boxes side by side keep even edges.
double fattoreDiScala(QSize pixel, double attuale, bool adatta);

// Qt's QT_SCALE_FACTOR that turns the factor `attuale` into `voluto`, where
// `ambiente` is the variable's present value.
QByteArray variabileDiScala(const QByteArray &ambiente, double attuale, double voluto);

// The QT_SCALE_FACTOR that gives `schermo` its factor, or nothing when Qt
// already shows it so.
std::optional<QByteArray> scalaDaCambiare(const QScreen *schermo, bool adatta);

// Qt's factor for the page's canvas, in CSS pixels per layout pixel, for a
// browser's window of `finestra` CSS pixels at `rapporto` device pixels to the
// CSS pixel: the factor with `adatta` for the window's device pixels. The
// canvas is the design area times it.
double fattoreDellaPagina(QSizeF finestra, double rapporto);
