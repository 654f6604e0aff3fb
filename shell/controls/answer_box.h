#pragma once

#include <QPoint>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <optional>

class NumberPad;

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
//
// At a whiteboard the box offers a number pad of its own (NumberPad): it
// shows from the first touch or pen press on the box, or from the start where
// the teacher asked for it, and only while the box does. A finger or pen held
// down opens no context menu: a pupil has no use for cut and paste, and
// Windows turns a held finger into a right click. While the pad shows, the
// box asks for no input method, so the system's own touch keyboard, which
// Windows opens for a text box that takes one, does not cover the screen too.
class AnswerBox final : public QTextEdit
{
    Q_OBJECT

public:
    AnswerBox(const QString &name, QWidget *parent);
    ~AnswerBox() override;

    // The typed text, each line break read as the carriage return and line
    // feed it stands for, so that it ends a number rather than joining digits.
    QString answer() const;

    using QTextEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Offers the number pad with its top left corner at `where` in the box's
    // parent, shown from the start when `always`. The pad is made only when it
    // first shows.
    void offerNumberPad(QPoint where, bool always);

signals:
    void enterReleased();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void blink(bool on);
    void restartBlinking();
    void pressed(const QMouseEvent *event);
    void showNumberPad();

    QTimer m_blinkLimit;
    // The desktop's blinking period, while the caret is held still.
    int m_flashTime = 0;
    bool m_still = false;
    // The Enter keys (main and keypad) pressed here and not yet released.
    bool m_returnPressed = false;
    bool m_keypadEnterPressed = false;

    // Where the pad goes, once the screen offers one.
    std::optional<QPoint> m_padAt;
    bool m_padAlways = false;
    // A finger or pen has pressed here: the pad stays with the box from then.
    bool m_touched = false;
    // The last press came from a finger or a pen.
    bool m_pressedByFinger = false;
    QPointer<NumberPad> m_pad;
};
