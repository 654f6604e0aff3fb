#include "shell/avvio_applicazione.h"

#include "shell/applicazione.h"
#include "shell/navigatore.h"
#ifdef Q_OS_WASM
#include "shell/pagina_web.h"
#endif
#include "shell/piattaforma.h"
#include "shell/scala.h"

#include <QApplication>
#include <QProcessEnvironment>

#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
#include <fontconfig/fontconfig.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

QtMessageHandler defaultHandler = nullptr;
QList<std::pair<QtMsgType, QString>> heldBack;

bool displayMissing()
{
    for (const auto &[type, message] : std::as_const(heldBack)) {
        if (message.contains(QLatin1String("could not connect to display")))
            return true;
    }
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// While the platform starts, Qt reports a missing display with several lines
// and then aborts. Hold its messages back and say it in one line instead; any
// other failure to start is shown as Qt tells it.
void startupHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        heldBack.append({type, message});
        return;
    }
    if (displayMissing()) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr,
                     "numbrillo: nessuno schermo grafico disponibile%s%s (cannot open the "
                     "display)\n",
                     display.isEmpty() ? "" : " su ", display.constData());
    } else {
        for (const auto &[heldType, held] : std::as_const(heldBack))
            std::fprintf(stderr, "%s\n", qPrintable(held));
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    Q_UNUSED(context);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

AvvioApplicazione::AvvioApplicazione(int argc, char *argv[], bool adatta)
    : m_argc(argc)
    , m_argv(argv, argv + argc + 1)
{
    // Qt takes its own options out of argv; a second start needs them again.
    const std::vector<char *> originali = m_argv;

    // Reading the font configuration is the longest step before the first
    // frame and needs no display: it runs while Qt connects to one, and Qt
    // finds it done when it first lays out a text.
    // Windows has no fontconfig: its fonts are the system's own; a page's
    // come with it.
#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
    std::thread fonts([] { FcInit(); });
#endif
#ifdef Q_OS_WASM
    // Qt reads the canvas's size as it starts.
    preparaCanvas();
#endif
    if (const auto piattaforma = piattaformaPreferita(QProcessEnvironment::systemEnvironment()))
        qputenv("QT_QPA_PLATFORM", *piattaforma);
    defaultHandler = qInstallMessageHandler(startupHandler);
    m_app = std::make_unique<QApplication>(m_argc, m_argv.data());
#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
    fonts.join();
#endif
    // Qt's scale factor is fixed when it starts, and the display is known
    // only then: start again at the factor the display needs. A page's
    // factor follows its canvas instead (preparaPagina).
#ifndef Q_OS_WASM
    if (const auto scala = scalaDaCambiare(QGuiApplication::primaryScreen(), adatta)) {
        m_app.reset();
        qputenv("QT_SCALE_FACTOR", *scala);
        m_argc = argc;
        m_argv = originali;
        m_app = std::make_unique<QApplication>(m_argc, m_argv.data());
    }
#else
    Q_UNUSED(adatta);
#endif
    qInstallMessageHandler(defaultHandler);
    for (const auto &[type, message] : std::as_const(heldBack))
        qt_message_output(type, QMessageLogContext(), message);
    heldBack.clear();

    preparaApplicazione(*m_app);
#ifdef Q_OS_WASM
    preparaPagina(*m_app);
#endif
}

AvvioApplicazione::~AvvioApplicazione() = default;

void AvvioApplicazione::terminaCon(const Navigatore &navigatore)
{
#ifdef Q_OS_WASM
    // A page's event loop never returns: the page shows the end instead.
    QObject::connect(&navigatore, &Navigatore::fineProgramma, m_app.get(), &terminaPagina);
#else
    QObject::connect(&navigatore, &Navigatore::fineProgramma, m_app.get(), &QApplication::quit);
#endif
}

std::optional<std::uint64_t> AvvioApplicazione::semeDiProva()
{
#ifdef Q_OS_WASM
    return semeDellaPagina();
#else
    return std::nullopt;
#endif
}
