#include "shell/pagina_web.h"

#include "shell/scala.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>
#include <QTranslator>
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
// pixels per layout pixel: Qt's factor for the canvas is that scale, so the
// design area fills it exactly. It is set once, before the first screen: Qt
// 6.4's page draws stale and miscoloured pictures into windows whose scale
// changes, so the canvas keeps its size when the window's changes (the full
// screen taken at the first gesture only widens the border around it).
void scalaDelCanvas(QScreen *schermo)
{
    const QRect css = schermo->handle()->geometry();
    if (css.isEmpty())
        return;
    const double dpr = schermo->handle()->devicePixelRatio();
    const double entra = std::min(double(css.width()) / areaDisegno.width(),
                                  double(css.height()) / areaDisegno.height());
    // Whole eighths of device pixels: the canvas's size in CSS pixels is rounded.
    const double ottavi = std::max(8.0, std::round(entra * dpr * 8.0));
    QHighDpiScaling::setScreenFactor(schermo, ottavi / 8.0 / dpr);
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

    scalaDelCanvas(QGuiApplication::primaryScreen());
}

void terminaPagina()
{
    QApplication::closeAllWindows();
    emscripten::val page = pagina();
    if (!page.isUndefined())
        page.call<void>("termina");
}
