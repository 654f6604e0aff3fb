#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QAccessibleInterface;

// Tells a screen reader what has just happened, such as an answer judged and
// the count it left, while the focus stays where the pupil works: an object
// with the notification role, shown again with each new text. Screen readers
// speak a notification as it appears; a name change they speak only for the
// focused object, and Qt 6.4 has no announcement of its own. It draws nothing
// and lets the mouse through.
class StatusAnnouncer final : public QWidget
{
    Q_OBJECT

public:
    explicit StatusAnnouncer(QWidget *parent);

    // Every call is heard, the same text again included. What is given while
    // an event is handled is said together once it has been, after its focus
    // moves and text changes, which a screen reader would otherwise speak
    // over it; each part a sentence of its own, for the voice's pause.
    void announce(const QString &text);
    // What was said last.
    QString text() const { return m_text; }

    static QAccessibleInterface *accessibleFactory(const QString &className, QObject *object);

    // Where else every text goes: a browser's page, whose screen reader has
    // no bridge to Qt's accessibility, reads it from a live region.
    static void setEcho(std::function<void(const QString &)> echo);

private:
    void sayAll();

    QStringList m_queue;
    QString m_text;
};
