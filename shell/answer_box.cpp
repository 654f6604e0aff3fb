#include "shell/answer_box.h"

#include <QKeyEvent>
#include <QTextOption>

#include <utility>

AnswerBox::AnswerBox(const QString &name, QWidget *parent)
    : QTextEdit(parent)
{
    setObjectName(name);
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
}

QString AnswerBox::answer() const
{
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void AnswerBox::keyPressEvent(QKeyEvent *event)
{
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
    QTextEdit::focusOutEvent(event);
}

// Qt leaves the keyboard focus on a hidden widget when nothing else in the
// window takes it; a hidden box must take no keys.
void AnswerBox::hideEvent(QHideEvent *event)
{
    QTextEdit::hideEvent(event);
    if (!event->spontaneous() && hasFocus())
        clearFocus();
}
