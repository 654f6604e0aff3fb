#include "support/message_box_answer.h"

#include "shell/controls/focus_mark.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

namespace {

void poll(std::shared_ptr<MessageBoxSeen> seen, QMessageBox::StandardButton answer, int triesLeft)
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box) {
        if (triesLeft > 0)
            QTimer::singleShot(10, [=] { poll(seen, answer, triesLeft - 1); });
        return;
    }
    seen->shown = true;
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->icon = box->icon();
    seen->buttons = box->standardButtons();
    for (QAbstractButton *button : box->buttons())
        seen->captions << button->text();
    if (auto *button = box->defaultButton())
        seen->defaultButton = box->standardButton(button);
    if (const auto *mark = box->findChild<FocusMark *>())
        seen->focusMarked =
            mark->isVisible() && mark->widget() && mark->widget() == box->focusWidget();
    if (QAbstractButton *button = box->button(answer))
        button->click();
    else
        box->reject();
}

} // namespace

std::shared_ptr<MessageBoxSeen> answerNextMessageBox(QMessageBox::StandardButton answer)
{
    auto seen = std::make_shared<MessageBoxSeen>();
    QTimer::singleShot(0, [=] { poll(seen, answer, 500); });
    return seen;
}

namespace {

void pollFor(std::shared_ptr<bool> came, std::function<void(QMessageBox *)> act, int triesLeft)
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box) {
        if (triesLeft > 0)
            QTimer::singleShot(10, [=] { pollFor(came, act, triesLeft - 1); });
        return;
    }
    *came = true;
    act(box);
}

} // namespace

std::shared_ptr<bool> handleNextMessageBox(std::function<void(QMessageBox *)> act)
{
    auto came = std::make_shared<bool>(false);
    QTimer::singleShot(0, [=] { pollFor(came, act, 500); });
    return came;
}

void closeByWindowManager(QWidget *window)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    // sendEvent would clear the spontaneous flag again.
    qApp->notify(window, &event);
}
