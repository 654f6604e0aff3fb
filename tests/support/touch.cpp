/*
 * Turns calls in a test into touch events sent through Qt's platform interface to the window that
 * holds a widget. Taps, presses, moves and releases go through report(), which reads and updates
 * one shared list of the fingers down, so a press, its moves and its release must use the same
 * finger number. touchCancel() goes round report() and empties that list itself. Pending events
 * are processed before any of these calls returns.
 */
#include "support/touch.h"

#include <QCoreApplication>
#include <QMap>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace {

// The fingers on the screen and where they are, on the whole screen. A
// touchscreen reports every finger in each event, those that did not move as
// stationary; QTest's touch sequences only know the fingers they were given.
QMap<int, QPoint> &fingersDown()
{
    static QMap<int, QPoint> fingers;
    return fingers;
}

void report(QWidget *widget, int finger, QEventPoint::State state, QPoint at)
{
    QWidget *window = widget->window();
    const QPoint global = widget->mapToGlobal(at);
    QMap<int, QPoint> &fingers = fingersDown();
    QList<QEventPoint> points;
    // With finger 0 down, pressing finger 1 sends two points: 0 as stationary at its stored place,
    // then 1 as pressed.
    for (auto other = fingers.cbegin(); other != fingers.cend(); ++other) {
        if (other.key() != finger)
            points << QEventPoint(other.key(), QEventPoint::State::Stationary,
                                  window->mapFromGlobal(other.value()), other.value());
    }
    points << QEventPoint(finger, state, window->mapFromGlobal(global), global);
    // A lifted finger is still in this last event, but gone from the list before the next one is
    // built.
    if (state == QEventPoint::State::Released)
        fingers.remove(finger);
    else
        fingers.insert(finger, global);
    qt_handleTouchEventv2(window->windowHandle(), touchScreen(), points);
    QCoreApplication::processEvents();
}

} // namespace

QPointingDevice *touchScreen()
{
    static QPointingDevice *const device =
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

QPointingDevice *pen()
{
    static QPointingDevice *const device = new QPointingDevice(
        QStringLiteral("pen"), 2, QInputDevice::DeviceType::Stylus,
        QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    return device;
}

void tap(QWidget *widget, QPoint at)
{
    report(widget, 0, QEventPoint::State::Pressed, at);
    report(widget, 0, QEventPoint::State::Released, at);
}

void tap(QWidget *widget)
{
    tap(widget, widget->rect().center());
}

void touchDown(QWidget *source, int finger)
{
    report(source, finger, QEventPoint::State::Pressed, source->rect().center());
}

void touchMoveTo(QWidget *target, QPoint at, int finger)
{
    report(target, finger, QEventPoint::State::Updated, at);
}

void touchUp(QWidget *target, QPoint at, int finger)
{
    report(target, finger, QEventPoint::State::Released, at);
}

void touchCancel(QWidget *widget)
{
    // Left in the list, these fingers would turn up as stationary points in the next touch.
    fingersDown().clear();
    QWindowSystemInterface::handleTouchCancelEvent<QWindowSystemInterface::SynchronousDelivery>(
        widget->window()->windowHandle(), touchScreen());
    QCoreApplication::processEvents();
}
