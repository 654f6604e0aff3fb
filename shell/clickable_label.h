#pragma once

#include <QLabel>

// A label that answers a click of the left button: pressed and released on
// it. A quick second click on the same label counts as a click of its own, as
// QWidget turns the double-click into a press.
class ClickableLabel final : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
