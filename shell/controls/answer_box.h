#pragma once

#include <QTextEdit>
#include <QTimer>

// A multi-line answer box. The answer is tested when Enter is released: the
// box has taken its line break by then, and a held Enter puts in one per
// repeat but is tested once. Shift and Ctrl do not matter.
//
// Only a release whose press the box received counts: message boxes, menus
// and buttons act on the press, so the release of the Enter that closed one
// of them would otherwise land here and answer for the pupil.
//
// As on the desktops, the caret stops blinking, and stays shown, a few seconds
// after the last key or click, and blinks again on the next: blinking content
// should not go on for ever, and a box waiting for the pupil then costs no
// work at all.
class AnswerBox final : public QTextEdit
{
    Q_OBJECT

public:
    AnswerBox(const QString &name, QWidget *parent);
    ~AnswerBox() override;

    // The typed text, each line break read as the carriage return and line
    // feed it stands for, so that it ends a number rather than joining digits.
    QString answer() const;

signals:
    void enterReleased();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void blink(bool on);
    void restartBlinking();

    QTimer m_blinkLimit;
    // The desktop's blinking period, while the caret is held still.
    int m_flashTime = 0;
    bool m_still = false;
    // The Enter keys (main and keypad) pressed here and not yet released.
    bool m_returnPressed = false;
    bool m_keypadEnterPressed = false;
};
