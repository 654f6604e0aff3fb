#include "exercises/catalogo.h"
#include "feedback/colori_suoni.h"
#include "feedback/sound_effect_player.h"
#include "numbrillo_config.h"
#include "shell/applicazione.h"
#include "shell/contesto.h"
#include "shell/modulo1.h"
#include "shell/navigatore.h"
#include "shell/random_source.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler defaultHandler = nullptr;
QList<std::pair<QtMsgType, QString>> heldBack;

// While the platform starts, Qt reports a missing display with several lines
// and then aborts. Hold its messages back and say it in one line instead.
void startupHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fputs("numbrillo: nessuno schermo grafico disponibile (cannot open the display)\n",
                   stderr);
        std::_Exit(EXIT_FAILURE);
    }
    Q_UNUSED(context);
    heldBack.append({type, message});
}

} // namespace

int main(int argc, char *argv[])
{
    defaultHandler = qInstallMessageHandler(startupHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(defaultHandler);
    for (const auto &[type, message] : std::as_const(heldBack))
        qt_message_output(type, QMessageLogContext(), message);
    heldBack.clear();

    preparaApplicazione(app);

    ClockSeededRandom random;
    SoundEffectPlayer player(SoundEffectPlayer::defaultFolder());
    ModuloColoriSuoni coloriSuoni(random, player);
    Modulo1 modulo;
    Contesto contesto{
        modulo, coloriSuoni, random,
        Autore{QStringLiteral(NUMBRILLO_NOME_AUTORE), QStringLiteral(NUMBRILLO_POSTA_AUTORE)}};

    Navigatore navigatore(contesto, creaEsercizio);
    QObject::connect(&navigatore, &Navigatore::fineProgramma, &app, &QApplication::quit);
    navigatore.avvia();
    return QApplication::exec();
}
