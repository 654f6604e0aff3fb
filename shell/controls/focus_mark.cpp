#include "shell/controls/focus_mark.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>

namespace {

// Room around the control for both bands.
class MarginStyle final : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return 2 * FocusMark::Band;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

FocusMark::FocusMark(QWidget *window)
    : QFocusFrame(window)
    , m_window(window)
{
    auto *style = new MarginStyle;
    style->setParent(this);
    setStyle(style);
    // A child shows with its window: left alone, the mark would be drawn at a
    // widget's default place and size, over the menu bar, until a control took
    // the focus.
    hide();
    m_window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && m_window->isAncestorOf(now))
            follow(now);
    });
}

void FocusMark::refresh()
{
    follow(m_window->focusWidget());
}

bool FocusMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window
        && (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate))
        refresh();
    return QFocusFrame::eventFilter(watched, event);
}

void FocusMark::follow(QWidget *control)
{
    const bool marked = control && control != m_window && control->isVisible()
                        && (control->focusPolicy() & Qt::TabFocus)
                        && !qobject_cast<QMenuBar *>(control);
    setWidget(marked ? control : nullptr);
    // QFocusFrame hides itself only when it lets go of a control.
    if (!marked)
        hide();
}

void FocusMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(Band, Band, -Band, -Band);
    const QRegion black = QRegion(outer) - QRegion(inner);
    const QRegion white = QRegion(inner) - QRegion(inner.adjusted(Band, Band, -Band, -Band));
    for (const QRect &r : black)
        painter.fillRect(r, Qt::black);
    for (const QRect &r : white)
        painter.fillRect(r, Qt::white);
}
