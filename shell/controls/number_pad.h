#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class QPushButton;

// The ten digits, a key that deletes the last one and "Invio", for a pupil at
// a whiteboard with no keyboard. The keys type into the box as its keyboard
// does, so an answer from the pad takes the same path as a typed one, and pad
// and keyboard can be mixed. They take no focus: the box keeps it.
class NumberPad final : public QWidget
{
    Q_OBJECT

public:
    NumberPad(QWidget *box, QWidget *parent);

    // The pad's size as designed, in pixels.
    static QSize designedSize();

private:
    void type(Qt::Key key, const QString &text);

    QPointer<QWidget> m_box;
};
