#include "shell/messaggi.h"

#include "shell/contesto.h"
#include "shell/controls/focus_mark.h"

#include <QMessageBox>

namespace {

bool chiedi(QWidget *parent, const QString &domanda)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Numbrillo"), domanda,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    new FocusMark(&box);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

QString testoInformazioni(const Autore &autore)
{
    return autore.nome + QStringLiteral("  \r\n ") + QString(23, QLatin1Char('-'))
           + QStringLiteral(" \r\nmail: ") + autore.posta;
}

void MostraInformazioni(QWidget *parent, const Autore &autore)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Numbrillo"),
                    testoInformazioni(autore), QMessageBox::Ok, parent);
    new FocusMark(&box);
    box.exec();
}

bool ChiediUscita(QWidget *parent)
{
    return chiedi(parent, QStringLiteral("Vuoi uscire dal programma?"));
}

bool chiediRitornoAlMenu(QWidget *parent)
{
    return chiedi(parent, QStringLiteral("Vuoi tornare al menù?"));
}
