#pragma once

#include <QPoint>

class QPointingDevice;
class QWidget;

// A touchscreen as the platform reports one: the events from it reach the
// window through Qt's own routing, which turns a touch that no widget takes
// into mouse events, as on a whiteboard.
QPointingDevice *touchScreen();
// A pen, as a tablet's stylus: its presses reach a widget as mouse events
// from this device.
QPointingDevice *pen();

// One finger down on `at` of `widget` (its middle by default) and up again.
// Every event also holds the fingers still down, as a touchscreen's do.
void tap(QWidget *widget, QPoint at);
void tap(QWidget *widget);
// The halves of a finger's drag, in the window of `widget`: down on the
// middle of `source`, moved to `at` of `target`, and lifted there.
void touchDown(QWidget *source, int finger = 0);
void touchMoveTo(QWidget *target, QPoint at, int finger = 0);
void touchUp(QWidget *target, QPoint at, int finger = 0);
// The window system takes every finger away (a gesture of the desktop's, a
// window coming up over the screen): Qt's TouchCancel to the window of `widget`.
void touchCancel(QWidget *widget);
