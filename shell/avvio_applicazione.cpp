#include "shell/avvio_applicazione.h"

#include "shell/applicazione.h"
#include "shell/avvio_piattaforma.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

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

    AvvioPiattaforma::PrimaDiQt primaDiQt;
    defaultHandler = qInstallMessageHandler(startupHandler);
    m_app = std::make_unique<QApplication>(m_argc, m_argv.data());
    primaDiQt.finisci();
    if (const auto scala = AvvioPiattaforma::scalaDaRiavviare(adatta)) {
        m_app.reset();
        qputenv("QT_SCALE_FACTOR", *scala);
        m_argc = argc;
        m_argv = originali;
        m_app = std::make_unique<QApplication>(m_argc, m_argv.data());
    }
    qInstallMessageHandler(defaultHandler);
    for (const auto &[type, message] : std::as_const(heldBack))
        qt_message_output(type, QMessageLogContext(), message);
    heldBack.clear();

    preparaApplicazione(*m_app);
    AvvioPiattaforma::preparaDopoQt(*m_app);
}

AvvioApplicazione::~AvvioApplicazione() = default;

void AvvioApplicazione::terminaCon(const Navigatore &navigatore)
{
    AvvioPiattaforma::terminaCon(navigatore, *m_app);
}

std::optional<std::uint64_t> AvvioApplicazione::semeDiProva()
{
    return AvvioPiattaforma::semeDiProva();
}
