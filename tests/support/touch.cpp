#include "support/touch.h"

#include <QPointingDevice>
#include <QTest>
#include <QWidget>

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
    QWidget *window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    QTest::touchEvent(window, touchScreen()).press(0, inWindow, window);
    QTest::touchEvent(window, touchScreen()).release(0, inWindow, window);
}

void tap(QWidget *widget)
{
    tap(widget, widget->rect().center());
}

void touchDown(QWidget *source, int finger)
{
    QWidget *window = source->window();
    QTest::touchEvent(window, touchScreen())
        .press(finger, source->mapTo(window, source->rect().center()), window);
}

void touchMoveTo(QWidget *target, QPoint at, int finger)
{
    QWidget *window = target->window();
    QTest::touchEvent(window, touchScreen()).move(finger, target->mapTo(window, at), window);
}

void touchUp(QWidget *target, QPoint at, int finger)
{
    QWidget *window = target->window();
    QTest::touchEvent(window, touchScreen()).release(finger, target->mapTo(window, at), window);
}
