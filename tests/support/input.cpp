#include "support/input.h"

#include <QLabel>
#include <QTest>
#include <QWidget>
#include <QWindow>

void ignoreGrabWarnings()
{
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.contains(QLatin1String("does not support grabbing the mouse")))
                previous(type, context, message);
        });
}

QPoint inWindow(QWidget *widget, QPoint at)
{
    return widget->mapTo(widget->window(), at);
}

void pressAndHold(QWidget *source)
{
    QWindow *window = source->window()->windowHandle();
    const QPoint at = inWindow(source, source->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseMove(window, at + QPoint(20, 30));
}

void releaseOver(QWidget *target, QPoint at)
{
    QWindow *window = target->window()->windowHandle();
    const QPoint to = inWindow(target, at);
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
}

void drag(QWidget *source, QWidget *target, QPoint inTarget)
{
    QWindow *window = source->window()->windowHandle();
    const QPoint from = inWindow(source, source->rect().center());
    const QPoint to = inWindow(target, inTarget);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window, from + (to - from) * step / 4);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
}

void drag(QWidget *source, QWidget *target)
{
    drag(source, target, target->rect().center());
}

QLabel *tile(QWidget *form, int i)
{
    return form->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i));
}

QLabel *slot(QWidget *form, int i)
{
    return form->findChild<QLabel *>(QStringLiteral("Label4(%1)").arg(i));
}

QWidget *tileBox(QWidget *form)
{
    return form->findChild<QWidget *>(QStringLiteral("Picture1"));
}

QWidget *dragOutline(QWidget *form)
{
    return form->findChild<QWidget *>(QStringLiteral("SagomaTrascinamento"));
}

QPoint freePart(QWidget *form)
{
    return {tileBox(form)->width() - 5, tileBox(form)->height() / 2};
}

void pressEnter(QWidget *box, EnterKey key)
{
    switch (key) {
    case EnterKey::Plain:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case EnterKey::Keypad:
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case EnterKey::Shift:
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        break;
    case EnterKey::Ctrl:
        QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
        break;
    case EnterKey::Held:
        holdEnter(box);
        releaseEnter(box);
        break;
    }
}

void holdEnter(QWidget *box)
{
    const QString enter = QStringLiteral("\r");
    QTest::simulateEvent(box, true, Qt::Key_Return, Qt::NoModifier, enter, false);
    for (int repeat = 0; repeat < 3; ++repeat) {
        QTest::simulateEvent(box, false, Qt::Key_Return, Qt::NoModifier, enter, true);
        QTest::simulateEvent(box, true, Qt::Key_Return, Qt::NoModifier, enter, true);
    }
}

void releaseEnter(QWidget *box)
{
    QTest::simulateEvent(box, false, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
}
