#include "exercises/tiles/trascinamento_automatico.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace {

// A hollow frame the size of the dragged widget.
class Sagoma final : public QWidget
{
public:
    explicit Sagoma(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("SagomaTrascinamento"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::darkGray, Spessore));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }

private:
    static constexpr int Spessore = 3;
};

} // namespace

TrascinamentoAutomatico::TrascinamentoAutomatico(QWidget *finestra)
    : QObject(finestra)
    , m_finestra(finestra)
    , m_sagoma(new Sagoma(finestra))
{
    finestra->installEventFilter(this);
}

void TrascinamentoAutomatico::rendiTrascinabile(QWidget *widget)
{
    widget->installEventFilter(this);
}

bool TrascinamentoAutomatico::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_finestra) {
        // A message box opening, another window taking over or the window
        // going away: the release would never reach the tile, whose grab
        // would hold the mouse away from everything else.
        switch (event->type()) {
        case QEvent::WindowBlocked:
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            interrompi();
            break;
        case QEvent::Show:
            // Its QWindow, made as it shows, is all that hears of a
            // cancelled touch.
            if (QWindow *window = m_finestra->windowHandle())
                window->installEventFilter(this);
            break;
        default:
            break;
        }
        return false;
    }
    if (!watched->isWidgetType()) {
        // The window system took the finger away (a gesture of the desktop's,
        // say): Qt then sends a plain left-button release where the finger
        // last was, which must not drop the tile there.
        if (event->type() == QEvent::TouchCancel)
            interrompi();
        return false;
    }

    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The press that completes a double click comes only as a double click.
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return m_sorgente != nullptr;
        if (!m_sorgente)
            inizia(widget, mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        if (widget != m_sorgente)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The button went up where we could not see it.
        if (!mouse->buttons().testFlag(Qt::LeftButton)) {
            interrompi();
            return true;
        }
        segui(mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (widget != m_sorgente)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            termina(mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::Hide:
        if (widget == m_sorgente)
            annulla();
        return false;
    default:
        return false;
    }
}

void TrascinamentoAutomatico::inizia(QWidget *sorgente, QPoint presa)
{
    m_sorgente = sorgente;
    m_presa = presa;
    m_sagoma->setGeometry(QRect(sorgente->mapTo(m_finestra, QPoint(0, 0)), sorgente->size()));
    m_sagoma->raise();
    m_sagoma->show();
    sorgente->grabMouse();
}

void TrascinamentoAutomatico::segui(QPoint globale)
{
    m_sagoma->move(m_finestra->mapFromGlobal(globale) - m_presa);
}

void TrascinamentoAutomatico::termina(QPoint globale)
{
    QWidget *sorgente = m_sorgente;
    // The outline lies under the pointer; being transparent for the mouse, it
    // is passed over by childAt.
    QWidget *bersaglio = m_finestra->childAt(m_finestra->mapFromGlobal(globale));
    annulla();
    emit rilasciato(sorgente, bersaglio);
}

void TrascinamentoAutomatico::interrompi()
{
    if (!m_sorgente)
        return;
    QWidget *sorgente = m_sorgente;
    annulla();
    emit rilasciato(sorgente, nullptr);
}

void TrascinamentoAutomatico::annulla()
{
    m_sagoma->hide();
    if (m_sorgente)
        m_sorgente->releaseMouse();
    m_sorgente = nullptr;
}
