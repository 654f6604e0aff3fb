#include "support/message_box_answer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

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
