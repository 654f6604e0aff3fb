#include "shell/rinomina_differita.h"

#include <QAccessible>
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

struct Trattenuto
{
    QPointer<QObject> object;
    QAccessible::Event type;
};

bool installato = false;
QAccessible::UpdateHandler passaOltre = nullptr;
QList<Trattenuto> trattenuti;

void filtra(QAccessibleEvent *event);

void inoltra(QAccessibleEvent *event)
{
    if (passaOltre) {
        passaOltre(event);
        return;
    }
    // With no handler installed, Qt hands the event to the platform's bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filtra);
}

void filtra(QAccessibleEvent *event)
{
    const bool rinomina = event->type() == QAccessible::NameChanged
                          || event->type() == QAccessible::DescriptionChanged;
    QObject *object = event->object();
    if (rinomina && object && object == QApplication::focusWidget()) {
        const bool gia =
            std::any_of(trattenuti.cbegin(), trattenuti.cend(), [&](const Trattenuto &t) {
                return t.object == object && t.type == event->type();
            });
        if (!gia)
            trattenuti.append({object, event->type()});
        return;
    }
    inoltra(event);
}

void rilascia()
{
    QWidget *fuoco = QApplication::focusWidget();
    for (auto it = trattenuti.begin(); it != trattenuti.end();) {
        if (it->object == fuoco) {
            ++it;
            continue;
        }
        if (QObject *object = it->object) {
            QAccessibleEvent cambiato(object, it->type);
            inoltra(&cambiato);
        }
        it = trattenuti.erase(it);
    }
}

} // namespace

void differisciRinominaDelFuoco()
{
    if (std::exchange(installato, true))
        return;
    passaOltre = QAccessible::installUpdateHandler(filtra);
    // After the focus event of the control that takes the focus, so that the
    // held change reaches a screen reader no longer on that object.
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [] {
        QMetaObject::invokeMethod(
            qApp, [] { rilascia(); }, Qt::QueuedConnection);
    });
}
