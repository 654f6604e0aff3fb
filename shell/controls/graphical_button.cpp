#include "shell/controls/graphical_button.h"

#include <QKeyEvent>

GraphicalButton::GraphicalButton(const QString &name, const QString &caption, const QIcon &picture,
                                 QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setText(caption);
    setIcon(picture);
    setIconSize({32, 32});
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::StrongFocus);
}

void GraphicalButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !event->isAutoRepeat()) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}
