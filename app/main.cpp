#include "core/feedback/modulo_colori_suoni.h"
#include "core/modulo1.h"
#include "core/random_source.h"
#include "exercises/catalogo.h"
#include "feedback/deferred_cue_player.h"
#include "numbrillo_config.h"
#include "shell/applicazione.h"
#include "shell/contesto.h"
#include "shell/navigatore.h"
#ifdef Q_OS_WASM
#include "shell/pagina_web.h"
#endif
#include "shell/piattaforma.h"
#include "shell/riga_di_comando.h"
#include "shell/scala.h"

#include <QApplication>
#include <QEvent>
#include <QProcessEnvironment>
#include <QTimer>

#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
#include <fontconfig/fontconfig.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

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

// Runs `then` once `window` is on view with the focus: after the paint that
// shows it active, so that the work holds back neither the first frame nor the
// repaint the focus brings a moment later. A window not given the focus runs
// it a little after its first paint.
class OnceOnView final : public QObject
{
public:
    OnceOnView(QWidget *window, std::function<void()> then)
        : QObject(window)
        , m_window(window)
        , m_then(std::move(then))
    {
        m_withoutFocus.setSingleShot(true);
        m_withoutFocus.setInterval(std::chrono::milliseconds(250));
        connect(&m_withoutFocus, &QTimer::timeout, this, &OnceOnView::run);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            if (m_window->isActiveWindow()) {
                m_window->removeEventFilter(this);
                m_withoutFocus.stop();
                // After this paint has reached the screen.
                QTimer::singleShot(0, this, &OnceOnView::run);
            } else if (!m_withoutFocus.isActive()) {
                m_withoutFocus.start();
            }
        }
        return false;
    }

private:
    void run()
    {
        if (m_done)
            return;
        m_done = true;
        m_window->removeEventFilter(this);
        m_then();
    }

    QWidget *m_window;
    std::function<void()> m_then;
    QTimer m_withoutFocus;
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QStringList argomenti;
    for (int i = 0; i < argc; ++i)
        argomenti.append(QString::fromLocal8Bit(argv[i]));
    const EsitoRigaDiComando riga = leggiRigaDiComando(argomenti);
    if (!riga.opzioni)
        return riga.codiceUscita;

    // Qt takes its own options out of argv; a second start needs them again.
    const std::vector<char *> originali(argv, argv + argc + 1);
    int argcApp = argc;
    std::vector<char *> argvApp = originali;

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
    auto app = std::make_unique<QApplication>(argcApp, argvApp.data());
#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
    fonts.join();
#endif
    // Qt's scale factor is fixed when it starts, and the display is known
    // only then: start again at the factor the display needs. A page's
    // factor follows its canvas instead (preparaPagina).
#ifndef Q_OS_WASM
    if (const auto scala =
            scalaDaCambiare(QGuiApplication::primaryScreen(), riga.opzioni->adatta)) {
        app.reset();
        qputenv("QT_SCALE_FACTOR", *scala);
        argcApp = argc;
        argvApp = originali;
        app = std::make_unique<QApplication>(argcApp, argvApp.data());
    }
#endif
    qInstallMessageHandler(defaultHandler);
    for (const auto &[type, message] : std::as_const(heldBack))
        qt_message_output(type, QMessageLogContext(), message);
    heldBack.clear();

    preparaApplicazione(*app);
#ifdef Q_OS_WASM
    preparaPagina(*app);
#endif

    ClockSeededRandom random;
    // The sound plugin, the audio backend and the cues take longer to load
    // than the title screen takes to show: they load once it is on view.
    DeferredCuePlayer player(DeferredCuePlayer::defaultPluginFile(),
                             DeferredCuePlayer::defaultFolder());
    ModuloColoriSuoni coloriSuoni(random, player);
    Modulo1 modulo;
    Contesto contesto{
        modulo, coloriSuoni, random,
        Autore{QStringLiteral(NUMBRILLO_NOME_AUTORE), QStringLiteral(NUMBRILLO_POSTA_AUTORE)},
        riga.opzioni->lavagna};

    Navigatore navigatore(contesto, creaEsercizio);
#ifdef Q_OS_WASM
    // A page's event loop never returns: the page shows the end instead.
    QObject::connect(&navigatore, &Navigatore::fineProgramma, app.get(), &terminaPagina);
#else
    QObject::connect(&navigatore, &Navigatore::fineProgramma, app.get(), &QApplication::quit);
#endif
    navigatore.avvia();
    new OnceOnView(navigatore.schermataAperta(), [&player] { player.prepare(); });
    return QApplication::exec();
}
