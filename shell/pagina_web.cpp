#include "shell/pagina_web.h"

#include "shell/controls/status_announcer.h"
#include "shell/scala.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <string>

namespace {

emscripten::val pagina()
{
    return emscripten::val::global("numbrilloPagina");
}

// Sizes the canvas, in CSS pixels, by the page's scale for the browser's window
// (fattoreDellaPagina()); returns Qt's factor for it.
double dimensionaCanvas()
{
    const emscripten::val window = emscripten::val::global("window");
    const double fattore = fattoreDellaPagina(
        QSizeF(window["innerWidth"].as<double>(), window["innerHeight"].as<double>()),
        window["devicePixelRatio"].as<double>());
    emscripten::val page = pagina();
    if (!page.isUndefined())
        page.call<void>("dimensiona", areaDisegno.width() * fattore,
                        areaDisegno.height() * fattore);
    return fattore;
}

Qt::KeyboardModifiers modificatori(const emscripten::val &evento)
{
    Qt::KeyboardModifiers tasti;
    if (evento["shiftKey"].as<bool>())
        tasti |= Qt::ShiftModifier;
    if (evento["ctrlKey"].as<bool>())
        tasti |= Qt::ControlModifier;
    if (evento["altKey"].as<bool>())
        tasti |= Qt::AltModifier;
    if (evento["metaKey"].as<bool>())
        tasti |= Qt::MetaModifier;
    return tasti;
}

Qt::MouseButtons tasti(int maschera)
{
    Qt::MouseButtons premuti;
    if (maschera & 1)
        premuti |= Qt::LeftButton;
    if (maschera & 2)
        premuti |= Qt::RightButton;
    if (maschera & 4)
        premuti |= Qt::MiddleButton;
    return premuti;
}

// The page's canvas, its size and scale kept to the browser's window, and the
// mouse and the pen delivered to the window under them.
class Pagina
{
public:
    explicit Pagina(QScreen *schermo)
        : m_schermo(schermo)
        , m_canvas(pagina()["canvas"])
    {}

    void adatta();
    void puntatore(const emscripten::val &evento);

private:
    void riadattaFinestre(const QRect &prima);
    void consegna(QWindow *finestra, const QPointF &punto, Qt::MouseButtons premuti,
                  Qt::MouseButton tasto, QEvent::Type tipo, Qt::KeyboardModifiers tasti);

    QScreen *m_schermo;
    emscripten::val m_canvas;
    QPointer<QWindow> m_premuta;
    QPointer<QWindow> m_sotto;
    Qt::MouseButtons m_premuti;
};

// The page's event handlers are plain functions: they reach the one page here.
Pagina *paginaAperta = nullptr;

// The browser's window changed (resized, turned, into or out of its full
// screen): the canvas takes its new size and Qt its new factor, while every
// window keeps its place, its contents and what the pupil is doing in it.
void Pagina::adatta()
{
    const QRect prima = m_schermo->geometry();
    const double fattore = dimensionaCanvas();
    // Qt reads the canvas's size and place now, not at its next frame, and
    // its screen has them before the factor is worked out from them.
    emscripten::val::module_property("qtResizeAllScreens")(emscripten::val::null());
    QWindowSystemInterface::flushWindowSystemEvents();
    if (std::abs(fattore - QHighDpiScaling::factor(m_schermo)) > 1e-9)
        QHighDpiScaling::setScreenFactor(m_schermo, fattore);
    riadattaFinestre(prima);
}

// Qt 6.4 tells no window that its screen's factor changed: a window whose
// place and size in layout pixels stay as they were keeps its old place and
// size in the canvas's pixels, drawn there stale, until its platform window is
// told, here; each is then drawn anew (its backing store follows the new
// factor as it paints). Full-screen windows take the screen's new geometry;
// the others keep their place on it, whose origin is the canvas's place on the
// page and moves as the canvas is centred again. An open menu closes, as a
// desktop's does when its window is resized.
void Pagina::riadattaFinestre(const QRect &prima)
{
    while (QWidget *menu = QApplication::activePopupWidget())
        menu->close();
    const QRect dopo = m_schermo->geometry();
    for (QWindow *finestra : QGuiApplication::topLevelWindows()) {
        if (!finestra->handle() || !finestra->isVisible())
            continue;
        if (finestra->windowStates() & Qt::WindowFullScreen)
            finestra->setGeometry(dopo);
        else
            finestra->setPosition(finestra->position() + dopo.topLeft() - prima.topLeft());
        finestra->handle()->setGeometry(
            QHighDpi::toNativeWindowGeometry(finestra->geometry(), finestra));
    }
    for (QWidget *finestra : QApplication::topLevelWidgets()) {
        if (finestra->isVisible())
            finestra->update();
    }
}

// Qt 6.4's page maps a mouse's position into a window as if Qt's factor were 1
// and drops a click past the window's unscaled size, so that with the canvas
// scaled up clicks miss or do nothing; it takes no pen at all. (Its touch path
// is right and stays Qt's.) The page's own pointer events are delivered here
// instead, before they reach Qt's, in the canvas's pixels as Qt's screen has them.
void Pagina::puntatore(const emscripten::val &evento)
{
    const std::string dispositivo = evento["pointerType"].as<std::string>();
    if (dispositivo != "mouse" && dispositivo != "pen")
        return;
    const std::string tipo = evento["type"].as<std::string>();
    const bool sulCanvas = evento["target"].strictlyEquals(m_canvas);
    if (!sulCanvas && !m_premuta)
        return;
    evento.call<void>("stopPropagation");

    const emscripten::val rettangolo = m_canvas.call<emscripten::val>("getBoundingClientRect");
    const QRect canvas = m_schermo->handle()->geometry();
    const double larghezza = rettangolo["width"].as<double>();
    const double proporzione = larghezza > 0 ? canvas.width() / larghezza : 1.0;
    const QPointF punto =
        QPointF(canvas.topLeft())
        + QPointF(evento["clientX"].as<double>() - rettangolo["left"].as<double>(),
                  evento["clientY"].as<double>() - rettangolo["top"].as<double>())
              * proporzione;
    const Qt::KeyboardModifiers tasti = modificatori(evento);

    if (tipo == "pointerleave") {
        if (m_sotto && !m_premuta) {
            QWindowSystemInterface::handleLeaveEvent<QWindowSystemInterface::SynchronousDelivery>(
                m_sotto);
            m_sotto = nullptr;
        }
        return;
    }
    if (tipo != "pointerdown" && tipo != "pointermove" && tipo != "pointerup"
        && tipo != "pointercancel")
        return;

    const Qt::MouseButtons premuti = tipo == "pointerup" || tipo == "pointercancel"
                                         ? Qt::NoButton
                                         : ::tasti(evento["buttons"].as<int>());
    QWindow *sotto = m_schermo->handle()->topLevelAt(punto.toPoint());
    QWindow *finestra = m_premuta ? m_premuta.data() : sotto;

    if (!m_premuta && sotto != m_sotto) {
        if (m_sotto)
            QWindowSystemInterface::handleLeaveEvent<QWindowSystemInterface::SynchronousDelivery>(
                m_sotto);
        m_sotto = sotto;
        if (sotto) {
            const QPointF locale = punto - QPointF(sotto->handle()->geometry().topLeft());
            QWindowSystemInterface::handleEnterEvent<QWindowSystemInterface::SynchronousDelivery>(
                sotto, locale, punto);
        }
    }

    if (premuti != m_premuti) {
        // Each button pressed or released is an event of its own for Qt, as
        // the pointer events tell a second button as a move.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            const bool ora = premuti & b;
            if (ora == bool(m_premuti & b))
                continue;
            if (ora && m_premuti == Qt::NoButton) {
                m_premuta = sotto;
                if (sotto) {
                    m_canvas.call<void>("setPointerCapture", evento["pointerId"]);
                    // A press behind an open box gives the keys to the box,
                    // as a desktop does, not to the screen it blocks.
                    QWindow *modale = nullptr;
                    QGuiApplicationPrivate::instance()->isWindowBlocked(sotto, &modale);
                    (modale ? modale : sotto)->requestActivate();
                } else if (QWidget *menu = QApplication::activePopupWidget()) {
                    menu->close();
                }
                finestra = sotto;
            }
            m_premuti.setFlag(b, ora);
            consegna(finestra, punto, m_premuti, b,
                     ora ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, tasti);
        }
        if (m_premuti == Qt::NoButton) {
            m_premuta = nullptr;
            if (m_canvas.call<bool>("hasPointerCapture", evento["pointerId"]))
                m_canvas.call<void>("releasePointerCapture", evento["pointerId"]);
        }
    } else {
        consegna(finestra, punto, m_premuti, Qt::NoButton, QEvent::MouseMove, tasti);
    }
    if (finestra)
        evento.call<void>("preventDefault");
}

void Pagina::consegna(QWindow *finestra, const QPointF &punto, Qt::MouseButtons premuti,
                      Qt::MouseButton tasto, QEvent::Type tipo, Qt::KeyboardModifiers tasti)
{
    if (!finestra || !finestra->handle())
        return;
    const QPointF locale = punto - QPointF(finestra->handle()->geometry().topLeft());
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        finestra, locale, punto, premuti, tasto, tipo, tasti);
}

void eventoPuntatore(emscripten::val evento)
{
    if (paginaAperta)
        paginaAperta->puntatore(evento);
}

void finestraCambiata(emscripten::val)
{
    if (paginaAperta)
        paginaAperta->adatta();
}

EMSCRIPTEN_BINDINGS(numbrilloPagina)
{
    emscripten::function("numbrilloPuntatore", &eventoPuntatore);
    emscripten::function("numbrilloFinestraCambiata", &finestraCambiata);
}

void ascolta(emscripten::val bersaglio, const char *evento, const char *funzione, bool cattura)
{
    if (!bersaglio.isUndefined() && !bersaglio.isNull())
        bersaglio.call<void>("addEventListener", std::string(evento),
                             emscripten::val::module_property(funzione), cattura);
}

// The role a browser's screen reader knows for a control of ours.
const char *ruoloNellaPagina(QAccessible::Role ruolo)
{
    switch (ruolo) {
    case QAccessible::PushButton:
        return "button";
    case QAccessible::EditableText:
        return "textbox";
    case QAccessible::CheckBox:
        return "checkbox";
    case QAccessible::MenuItem:
        return "menuitem";
    case QAccessible::MenuBar:
        return "menubar";
    case QAccessible::Dialog:
    case QAccessible::AlertMessage:
        return "alertdialog";
    default:
        return "group";
    }
}

// The control with the keyboard focus, told to the page by its role and name
// as a desktop's screen reader hears them; in a question, its words go with
// the button, as they are heard when it opens.
void fuocoNellaPagina(QWidget *widget)
{
    QAccessibleInterface *accessibile =
        widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    emscripten::val page = pagina();
    if (!accessibile || page.isUndefined())
        return;
    QString descrizione = accessibile->text(QAccessible::Description);
    if (const auto *box = qobject_cast<const QMessageBox *>(widget->window()))
        descrizione = box->text();
    page.call<void>("fuoco", std::string(ruoloNellaPagina(accessibile->role())),
                    accessibile->text(QAccessible::Name).toStdString(), descrizione.toStdString());
}

} // namespace

void preparaCanvas()
{
    dimensionaCanvas();
}

void preparaPagina(QApplication &app)
{
    // A browser has only Qt's own faces: the ones the layouts were drawn for
    // come with the page.
    for (const char *file :
         {":/caratteri/LiberationSans-Regular.ttf", ":/caratteri/LiberationSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    // "Sì" and "No": every text of the program is Italian, and the page carries
    // only Qt's Italian captions.
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/i18n/qtbase_it.qm")))
        QApplication::installTranslator(translator);

    // Qt's factor for the canvas makes the design area fill it, before the
    // first screen.
    static Pagina aperta(QGuiApplication::primaryScreen());
    paginaAperta = &aperta;
    aperta.adatta();
    // Before Qt's own handlers on the canvas, which see none of these events.
    const emscripten::val window = emscripten::val::global("window");
    for (const char *evento : {"pointerdown", "pointermove", "pointerup", "pointercancel",
                               "pointerenter", "pointerleave"})
        ascolta(window, evento, "numbrilloPuntatore", true);
    ascolta(window, "resize", "numbrilloFinestraCambiata", false);
    ascolta(window, "orientationchange", "numbrilloFinestraCambiata", false);
    ascolta(emscripten::val::global("document"), "fullscreenchange", "numbrilloFinestraCambiata",
            false);
    ascolta(window["visualViewport"], "resize", "numbrilloFinestraCambiata", false);

    // A screen reader sees only a picture of the canvas: the page tells it what
    // the program says and where the focus is.
    StatusAnnouncer::setEcho([](const QString &testo) {
        emscripten::val page = pagina();
        if (!page.isUndefined())
            page.call<void>("annuncia", testo.toStdString());
    });
    QObject::connect(&app, &QApplication::focusChanged, &app,
                     [](QWidget *, QWidget *ora) { fuocoNellaPagina(ora); });
    // A menu closing gives the keys back to its screen, even when its entry
    // has just opened a box there: they go on to the box, as on a desktop.
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &app, [](QWindow *finestra) {
        QWindow *modale = nullptr;
        if (!finestra || !QGuiApplicationPrivate::instance()->isWindowBlocked(finestra, &modale)
            || !modale)
            return;
        QMetaObject::invokeMethod(
            modale,
            [box = QPointer<QWindow>(modale)] {
                if (box && box->isVisible())
                    box->requestActivate();
            },
            Qt::QueuedConnection);
    });
}

void terminaPagina()
{
    QApplication::closeAllWindows();
    emscripten::val page = pagina();
    if (!page.isUndefined())
        page.call<void>("termina");
}

std::optional<std::uint64_t> semeDellaPagina()
{
    const emscripten::val cercato = emscripten::val::global("URLSearchParams")
                                        .new_(emscripten::val::global("location")["search"])
                                        .call<emscripten::val>("get", std::string("seme"));
    if (!cercato.isString())
        return std::nullopt;
    bool ok = false;
    const quint64 seme = QString::fromStdString(cercato.as<std::string>()).toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return seme;
}
