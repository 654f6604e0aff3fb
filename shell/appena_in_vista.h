#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

// Runs `poi` once `finestra` is on view with the focus: after the paint that
// shows it active, so that the work holds back neither the first frame nor the
// repaint the focus brings a moment later. A window not given the focus runs
// it a little after its first paint.
class AppenaInVista final : public QObject
{
public:
    AppenaInVista(QWidget *finestra, std::function<void()> poi);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void esegui();

    QWidget *m_finestra;
    std::function<void()> m_poi;
    QTimer m_senzaFuoco;
    bool m_fatto = false;
};
