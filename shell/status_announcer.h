#pragma once

#include <QWidget>

class QAccessibleInterface;

// Tells a screen reader what has just happened, such as an answer judged and
// the count it left: an object with the status role whose name changes, an
// event that AT-SPI passes on and screen readers speak. (Qt 6.4 has no
// announcement of its own.) It draws nothing and lets the mouse through.
class StatusAnnouncer final : public QWidget
{
    Q_OBJECT

public:
    explicit StatusAnnouncer(QWidget *parent);

    // Every call is heard, the same text again included.
    void announce(const QString &text);
    QString text() const { return m_text; }

    static QAccessibleInterface *accessibleFactory(const QString &className, QObject *object);

private:
    QString m_text;
};
