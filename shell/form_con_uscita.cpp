#include "shell/form_con_uscita.h"

#include "shell/messaggi.h"

#include <QAccessibleWidget>

#include <utility>

FormConUscita::FormConUscita()
    : ColorArea(ColoreDiProgetto)
    , m_uscita(
          this,
          [this](DomandaDiUscita::Risposta risposta) {
              return ChiediUscita(this, std::move(risposta));
          },
          [this](bool si) {
              if (si)
                  emit uscitaConfermata();
          })
{}

QAccessibleInterface *FormConUscita::accessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("FormConUscita") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

void FormConUscita::esci()
{
    m_uscita.chiedi();
}

void FormConUscita::closeEvent(QCloseEvent *event)
{
    if (!m_uscita.rifiutaChiusura(event))
        QWidget::closeEvent(event);
}
