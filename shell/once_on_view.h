#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

// Runs `then` once `window` is on view with the focus: after the paint that
// shows it active, so that the work holds back neither the first frame nor the
// repaint the focus brings a moment later. A window not given the focus runs
// it a little after its first paint.
class OnceOnView final : public QObject
{
public:
    OnceOnView(QWidget *window, std::function<void()> then);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run();

    QWidget *m_window;
    std::function<void()> m_then;
    QTimer m_withoutFocus;
    bool m_done = false;
};
