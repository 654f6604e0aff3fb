#include "shell/controls/answer_box.h"

#include "shell/controls/number_pad.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTextOption>

#include <chrono>
#include <utility>

namespace {

// The most a page may blink for without a way to stop it.
constexpr std::chrono::seconds blinkingFor{5};

// A finger or a pen, whether Qt turned its touch into this mouse event or the
// system did (Windows marks the mouse messages it makes of a pen or a finger).
bool byFingerOrPen(const QMouseEvent *event)
{
    if (event->source() == Qt::MouseEventSynthesizedBySystem)
        return true;
    switch (event->pointingDevice()->type()) {
    case QInputDevice::DeviceType::TouchScreen:
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush:
        return true;
    default:
        return false;
    }
}

} // namespace

AnswerBox::AnswerBox(const QString &name, QWidget *parent)
    : QTextEdit(parent)
{
    setObjectName(name);
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    m_blinkLimit.setSingleShot(true);
    m_blinkLimit.setInterval(blinkingFor);
    connect(&m_blinkLimit, &QTimer::timeout, this, [this] { blink(false); });
}

AnswerBox::~AnswerBox()
{
    blink(true);
    m_blinkLimit.stop();
}

// Qt's text boxes blink at the application's flash time; one at a time has the
// focus, so holding it at 0 for a while stills this box's caret alone.
void AnswerBox::blink(bool on)
{
    QStyleHints *hints = QGuiApplication::styleHints();
    if (on && m_still) {
        m_still = false;
        hints->setCursorFlashTime(m_flashTime);
    } else if (!on && !m_still && hasFocus()) {
        m_still = true;
        m_flashTime = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
    }
    if (on && hasFocus())
        m_blinkLimit.start();
}

// A key or click shows the caret and starts its blinking afresh, as in a line
// edit; a text box otherwise keeps the phase it had, and the caret can go out
// a moment after the pupil's key, as if in answer to it.
void AnswerBox::restartBlinking()
{
    blink(true);
    QStyleHints *hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    if (flashTime > 0 && hasFocus()) {
        hints->setCursorFlashTime(0);
        hints->setCursorFlashTime(flashTime);
    }
}

QString AnswerBox::answer() const
{
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void AnswerBox::keyPressEvent(QKeyEvent *event)
{
    restartBlinking();
    if (event->key() == Qt::Key_Return)
        m_returnPressed = true;
    else if (event->key() == Qt::Key_Enter)
        m_keypadEnterPressed = true;
    QTextEdit::keyPressEvent(event);
}

void AnswerBox::keyReleaseEvent(QKeyEvent *event)
{
    QTextEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    bool *pressed = nullptr;
    if (event->key() == Qt::Key_Return)
        pressed = &m_returnPressed;
    else if (event->key() == Qt::Key_Enter)
        pressed = &m_keypadEnterPressed;
    if (pressed && std::exchange(*pressed, false))
        emit enterReleased();
}

// A press whose release goes elsewhere must not leave a stale press behind.
void AnswerBox::focusOutEvent(QFocusEvent *event)
{
    m_returnPressed = m_keypadEnterPressed = false;
    m_blinkLimit.stop();
    blink(true);
    QTextEdit::focusOutEvent(event);
}

void AnswerBox::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    blink(true);
}

void AnswerBox::mousePressEvent(QMouseEvent *event)
{
    pressed(event);
    QTextEdit::mousePressEvent(event);
}

// Qt gives a press soon after another near the same place as a double click
// alone, whichever window had the first: a tap on the menu's button, then on
// the box where it stood.
void AnswerBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    pressed(event);
    QTextEdit::mouseDoubleClickEvent(event);
}

void AnswerBox::pressed(const QMouseEvent *event)
{
    restartBlinking();
    m_pressedByFinger = byFingerOrPen(event);
    if (m_pressedByFinger && m_padAt) {
        m_touched = true;
        showNumberPad();
    }
}

void AnswerBox::contextMenuEvent(QContextMenuEvent *event)
{
    // With the pad always on, the teacher has said it is a whiteboard, which
    // may pass a held finger on as a plain right click.
    if (event->reason() == QContextMenuEvent::Mouse && (m_pressedByFinger || m_padAlways)) {
        event->accept();
        return;
    }
    QTextEdit::contextMenuEvent(event);
}

void AnswerBox::offerNumberPad(QPoint where, bool always)
{
    m_padAt = where;
    m_padAlways = always;
    if (m_padAlways && isVisible())
        showNumberPad();
}

void AnswerBox::showNumberPad()
{
    if (!m_pad) {
        m_pad = new NumberPad(this, parentWidget());
        m_pad->move(*m_padAt);
    }
    m_pad->show();
    if (hasFocus()) {
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
        QGuiApplication::inputMethod()->hide();
    }
}

QVariant AnswerBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled && m_pad && m_pad->isVisible())
        return false;
    return QTextEdit::inputMethodQuery(query);
}

void AnswerBox::showEvent(QShowEvent *event)
{
    QTextEdit::showEvent(event);
    if (m_padAt && (m_padAlways || m_touched))
        showNumberPad();
}

// Qt leaves the keyboard focus on a hidden widget when nothing else in the
// window takes it; a hidden box must take no keys.
void AnswerBox::hideEvent(QHideEvent *event)
{
    QTextEdit::hideEvent(event);
    if (m_pad && !event->spontaneous())
        m_pad->hide();
    if (!event->spontaneous() && hasFocus())
        clearFocus();
}
