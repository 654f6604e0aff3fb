#pragma once

#include <QFocusFrame>

// The mark around the control that has the keyboard focus: a black band and
// a white band, two pixels each, so that one of them stands out by far more
// than 3:1 against any background, and drawn from the moment a screen opens
// rather than after the first Tab, as the style's own thin mark is. While no
// control has the focus (the window itself or a plain area holds it), nothing
// is drawn. A QFocusFrame follows the control's geometry, lets the mouse
// through and stays out of the accessibility tree.
class FocusMark final : public QFocusFrame
{
    Q_OBJECT

public:
    static constexpr int Band = 2;

    // Marks whichever control of `window` has the focus.
    explicit FocusMark(QWidget *window);

    // Marks the window's focus control now, active window or not.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow(QWidget *control);

    QWidget *m_window;
};
