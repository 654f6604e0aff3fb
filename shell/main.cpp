#include "core/feedback/modulo_colori_suoni.h"
#include "core/modulo1.h"
#include "core/random_source.h"
#include "exercises/catalogo.h"
#include "feedback/sound_effect_player.h"
#include "numbrillo_config.h"
#include "shell/applicazione.h"
#include "shell/contesto.h"
#include "shell/navigatore.h"
#include "shell/riga_di_comando.h"
#include "shell/scala.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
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

// Runs `then` once `window` has been painted for the first time.
class AfterFirstPaint final : public QObject
{
public:
    AfterFirstPaint(QWidget *window, std::function<void()> then)
        : QObject(window)
        , m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After this paint has reached the screen.
            QTimer::singleShot(0, watched, m_then);
        }
        return false;
    }

private:
    std::function<void()> m_then;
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

    defaultHandler = qInstallMessageHandler(startupHandler);
    auto app = std::make_unique<QApplication>(argcApp, argvApp.data());
    // Qt's scale factor is fixed when it starts, and the display is known
    // only then: start again at the factor the display needs.
    if (const auto scala =
            scalaDaCambiare(QGuiApplication::primaryScreen(), riga.opzioni->adatta)) {
        app.reset();
        qputenv("QT_SCALE_FACTOR", *scala);
        argcApp = argc;
        argvApp = originali;
        app = std::make_unique<QApplication>(argcApp, argvApp.data());
    }
    qInstallMessageHandler(defaultHandler);
    for (const auto &[type, message] : std::as_const(heldBack))
        qt_message_output(type, QMessageLogContext(), message);
    heldBack.clear();

    preparaApplicazione(*app);

    ClockSeededRandom random;
    // The audio backend and the cues take longer to start than the title
    // screen takes to show: they load once it is on view.
    DeferredCuePlayer player(SoundEffectPlayer::defaultFolder());
    ModuloColoriSuoni coloriSuoni(random, player);
    Modulo1 modulo;
    Contesto contesto{
        modulo, coloriSuoni, random,
        Autore{QStringLiteral(NUMBRILLO_NOME_AUTORE), QStringLiteral(NUMBRILLO_POSTA_AUTORE)}};

    Navigatore navigatore(contesto, creaEsercizio);
    QObject::connect(&navigatore, &Navigatore::fineProgramma, app.get(), &QApplication::quit);
    navigatore.avvia();
    new AfterFirstPaint(navigatore.schermataAperta(), [&player] { player.prepare(); });
    return QApplication::exec();
}
