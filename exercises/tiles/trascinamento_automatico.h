#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

// Automatic drag inside one window: pressing the left button on a draggable
// widget starts a drag at once, an outline of the widget follows the pointer
// while the widget stays in place, and the release names the widget beneath.
//
// Our own rather than the desktop's drag and drop (QDrag): that runs a nested
// loop fed only by the window system, which simulated input cannot drive, and
// it shows the desktop's cursor and pixmap instead of an outline. Here the
// pressed widget grabs the mouse, so the move and release events come to it
// wherever the pointer goes, and the outline lets mouse events through, so the
// lookup under the release point finds what lies beneath it. A finger drags
// as the mouse does, through the mouse events Qt makes of its touch. A drag
// that cannot see its release (a message box opens, the window loses the
// mouse, the window system cancels the touch) ends at once as a drop outside
// the window.
class TrascinamentoAutomatico final : public QObject
{
    Q_OBJECT

public:
    // The outline is drawn in, and the drop looked up in, this window.
    explicit TrascinamentoAutomatico(QWidget *finestra);

    void rendiTrascinabile(QWidget *widget);

signals:
    // The button went up with the pointer over `bersaglio`, the deepest
    // visible widget of the window there, or null outside the window.
    void rilasciato(QWidget *sorgente, QWidget *bersaglio);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void inizia(QWidget *sorgente, QPoint presa);
    void segui(QPoint globale);
    void termina(QPoint globale);
    // Ends the drag as a drop outside the window.
    void interrompi();
    // Ends the drag without a drop.
    void annulla();

    QWidget *m_finestra;
    QWidget *m_sagoma;
    QPointer<QWidget> m_sorgente;
    // Where inside the source the button went down: the outline keeps it
    // under the pointer.
    QPoint m_presa;
};
