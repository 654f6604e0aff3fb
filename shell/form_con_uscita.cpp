#include "shell/form_con_uscita.h"

#include "shell/messaggi.h"

#include <QAccessibleWidget>
#include <QCloseEvent>

#include <utility>

FormConUscita::FormConUscita(QWidget *parent)
    : QWidget(parent)
{}

QAccessibleInterface *FormConUscita::accessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("FormConUscita") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

void FormConUscita::esci()
{
    if (std::exchange(m_domandaAperta, true))
        return;
    const bool si = ChiediUscita(this);
    m_domandaAperta = false;
    if (si)
        emit uscitaConfermata();
}

void FormConUscita::closeEvent(QCloseEvent *event)
{
    if (!event->spontaneous()) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    // Not from inside the close event: the question runs an event loop.
    QMetaObject::invokeMethod(this, &FormConUscita::esci, Qt::QueuedConnection);
}
