#include "shell/messaggi.h"

#include "shell/contesto.h"
#include "shell/controls/focus_mark.h"
#include "shell/foco_di_ritorno.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <utility>

namespace {

// Shows `box` as exec() would, application modal, but returns at once.
QMessageBox *apri(QMessageBox *box, std::function<void(int)> risposta)
{
    new FocusMark(box);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    QWidget *sotto = box->parentWidget() ? box->parentWidget() : QApplication::focusWidget();
    const QPointer<FocoDiRitorno> foco = sotto ? FocoDiRitorno::di(sotto) : nullptr;
    // finished() comes once the box is hidden; a close by its title bar
    // reports 0, which is no button of its.
    QObject::connect(box, &QDialog::finished, box,
                     [foco, risposta = std::move(risposta)](int pulsante) {
                         if (foco)
                             foco->restituisci();
                         risposta(pulsante);
                     });
    box->show();
    return box;
}

QMessageBox *chiedi(QWidget *parent, const QString &domanda, std::function<void(bool)> risposta)
{
    auto *box = new QMessageBox(QMessageBox::Question, QStringLiteral("Numbrillo"), domanda,
                                QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::Yes);
    return apri(box, [risposta = std::move(risposta)](int pulsante) {
        risposta(pulsante == QMessageBox::Yes);
    });
}

} // namespace

QString testoInformazioni(const Autore &autore)
{
    return autore.nome + QStringLiteral("  \r\n ") + QString(23, QLatin1Char('-'))
           + QStringLiteral(" \r\nmail: ") + autore.posta;
}

QMessageBox *MostraInformazioni(QWidget *parent, const Autore &autore)
{
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Numbrillo"),
                                testoInformazioni(autore), QMessageBox::Ok, parent);
    return apri(box, [](int) {});
}

QMessageBox *ChiediUscita(QWidget *parent, std::function<void(bool)> risposta)
{
    return chiedi(parent, QStringLiteral("Vuoi uscire dal programma?"), std::move(risposta));
}

QMessageBox *chiediRitornoAlMenu(QWidget *parent, std::function<void(bool)> risposta)
{
    return chiedi(parent, QStringLiteral("Vuoi tornare al menù?"), std::move(risposta));
}
