#include "shell/pagina_web.h"

#include "shell/scala.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>
#include <QTranslator>
#include <QWidget>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>

#include <emscripten/val.h>

#include <cmath>

namespace {

emscripten::val pagina()
{
    return emscripten::val::global("numbrilloPagina");
}

// The page sized the canvas to the design area times a whole eighth of device
// pixels per layout pixel; Qt's factor for the canvas is that scale, so the
// design area fills it exactly.
void seguiCanvas(QScreen *schermo)
{
    const QRect css = schermo->handle()->geometry();
    if (css.isEmpty())
        return;
    const double dpr = schermo->handle()->devicePixelRatio();
    const double entra = std::min(double(css.width()) / areaDisegno.width(),
                                  double(css.height()) / areaDisegno.height());
    // Whole eighths of device pixels: the canvas's size in CSS pixels is rounded.
    const double ottavi = std::max(1.0, std::round(entra * dpr * 8.0));
    const double fattore = ottavi / 8.0 / dpr;
    if (std::abs(QHighDpiScaling::factor(schermo) - fattore) < 1e-6)
        return;
    QHighDpiScaling::setScreenFactor(schermo, fattore);
    // The screens cover the canvas: they follow its new size in layout pixels.
    const QRect area = schermo->geometry();
    const auto finestre = QApplication::topLevelWidgets();
    for (QWidget *finestra : finestre) {
        if (finestra->isVisible() && finestra->isFullScreen())
            finestra->setGeometry(area);
    }
}

} // namespace

void preparaCanvas()
{
    emscripten::val page = pagina();
    if (!page.isUndefined())
        page.call<void>("area", areaDisegno.width(), areaDisegno.height());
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

    QScreen *schermo = QGuiApplication::primaryScreen();
    seguiCanvas(schermo);
    QObject::connect(schermo, &QScreen::geometryChanged, schermo,
                     [schermo] { seguiCanvas(schermo); });
}

void terminaPagina()
{
    QApplication::closeAllWindows();
    emscripten::val page = pagina();
    if (!page.isUndefined())
        page.call<void>("termina");
}
