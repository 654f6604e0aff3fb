#include "shell/status_announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class AccessibleStatus final : public QAccessibleWidget
{
public:
    explicit AccessibleStatus(StatusAnnouncer *announcer)
        : QAccessibleWidget(announcer, QAccessible::StatusBar)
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
    // Kept on screen, or a screen reader may take it for hidden.
    setGeometry(0, 0, 1, 1);
}

void StatusAnnouncer::announce(const QString &text)
{
    m_text = text;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface *StatusAnnouncer::accessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("StatusAnnouncer") && object && object->isWidgetType())
        return new AccessibleStatus(static_cast<StatusAnnouncer *>(object));
    return nullptr;
}
