/*
 * Gathers texts in a queue and speaks them as one notification on a later turn of the event loop.
 * announce() fills the queue and sayAll() empties it, storing the joined text that
 * AccessibleStatus reports as the widget's name. An echo function shared by all announcers
 * receives the same text.
 */
#include "shell/controls/status_announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <utility>

namespace {

std::function<void(const QString &)> &echo()
{
    static std::function<void(const QString &)> theEcho;
    return theEcho;
}

class AccessibleStatus final : public QAccessibleWidget
{
public:
    explicit AccessibleStatus(StatusAnnouncer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const StatusAnnouncer *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

StatusAnnouncer::StatusAnnouncer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("annuncio"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    // Until there is something to say: shown with its window, it would be
    // spoken empty.
    hide();
}

void StatusAnnouncer::announce(const QString &text)
{
    // Only the first text of a batch schedules sayAll(); later ones join the queue it will empty.
    if (m_queue.isEmpty())
        QMetaObject::invokeMethod(this, &StatusAnnouncer::sayAll, Qt::QueuedConnection);
    // "Bene" then "Ancora?" is joined as "Bene. Ancora?".
    const bool closed = text.endsWith(u'.') || text.endsWith(u'?');
    m_queue << (closed ? text : text + QLatin1Char('.'));
}

void StatusAnnouncer::sayAll()
{
    if (m_queue.isEmpty())
        return;
    const QString text = m_queue.join(QLatin1Char(' '));
    // Emptied before the events and the echo run, so an announce() made from them starts a new
    // batch.
    m_queue.clear();
    // Must precede the name change: AccessibleStatus reads the name from here.
    m_text = text;
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    // Appearing is what is spoken: hidden and shown again, with the new name.
    hide();
    show();
    if (echo())
        echo()(text);
}

void StatusAnnouncer::setEcho(std::function<void(const QString &)> theEcho)
{
    echo() = std::move(theEcho);
}

QAccessibleInterface *StatusAnnouncer::accessibleFactory(const QString &className, QObject *object)
{
    // Null for other classes lets Qt try its remaining factories.
    if (className == QLatin1String("StatusAnnouncer") && object && object->isWidgetType())
        return new AccessibleStatus(static_cast<StatusAnnouncer *>(object));
    return nullptr;
}
