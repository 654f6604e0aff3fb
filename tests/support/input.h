#pragma once

#include <QMetaType>
#include <QPoint>

class QLabel;
class QWidget;

// Every drag asks for a mouse grab, which the offscreen platform declines; it
// sends the events to the pressed widget all the same. Keeps that warning out
// of the log; once is enough for the whole test program.
void ignoreGrabWarnings();

// A point of `widget` in its window's coordinates.
QPoint inWindow(QWidget *widget, QPoint at);

// Input is sent to the window as the platform would, so the window routes it to
// the grabbing widget.
// The first half of a drag: a press on the source's middle and a move with the
// button held.
void pressAndHold(QWidget *source);
// The second half: a move to `at` in the target and the release there.
void releaseOver(QWidget *target, QPoint at);
// A whole drag: a press, a few moves with the button held, and a release.
void drag(QWidget *source, QWidget *target, QPoint inTarget);
void drag(QWidget *source, QWidget *target);

// The parts of a tiles screen, found by objectName.
QLabel *tile(QWidget *form, int i);
QLabel *slot(QWidget *form, int i);
QWidget *tileBox(QWidget *form);
QWidget *dragOutline(QWidget *form);
// A point of the box's free part, right of the filled slots.
QPoint freePart(QWidget *form);

// How Enter is pressed in an answer box.
enum class EnterKey { Plain, Keypad, Shift, Ctrl, Held };
Q_DECLARE_METATYPE(EnterKey)
void pressEnter(QWidget *box, EnterKey key);
// A held Enter as the window system reports it, in two halves: the press and
// its auto-repeats (each after a repeated release), then the real release.
void holdEnter(QWidget *box);
void releaseEnter(QWidget *box);
