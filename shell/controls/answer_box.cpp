#include "shell/controls/answer_box.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QTextOption>

#include <chrono>
#include <utility>

namespace {

// The most a page may blink for without a way to stop it.
constexpr std::chrono::seconds blinkingFor{5};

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
    restartBlinking();
    QTextEdit::mousePressEvent(event);
}

// Qt leaves the keyboard focus on a hidden widget when nothing else in the
// window takes it; a hidden box must take no keys.
void AnswerBox::hideEvent(QHideEvent *event)
{
    QTextEdit::hideEvent(event);
    if (!event->spontaneous() && hasFocus())
        clearFocus();
}
