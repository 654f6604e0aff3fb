#pragma once

#include <QLabel>

class QAccessibleInterface;

// A label that answers a click of the left button: pressed and released on
// it. A quick second click on the same label counts as a click of its own, as
// QWidget turns the double-click into a press.
//
// It is a control for the keyboard and for assistive technology too: it takes
// the focus, Space or Enter is a click, the arrow keys move the focus on in
// the tab order, and it shows itself as a button that is selected while
// chosen, as its colour shows it on screen.
class ClickableLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget *parent = nullptr);

    // A click, from whatever input.
    void click();

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    static QAccessibleInterface *accessibleFactory(const QString &className, QObject *object);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
    bool m_selected = false;
};
