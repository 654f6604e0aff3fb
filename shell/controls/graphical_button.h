#pragma once

#include <QToolButton>

// A command button with a picture above its caption. Like every command
// button of the program it is pressed by Enter as well as by Space.
class GraphicalButton final : public QToolButton
{
    Q_OBJECT

public:
    GraphicalButton(const QString &name, const QString &caption, const QIcon &picture,
                    QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
