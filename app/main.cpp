#include "core/random_source.h"
#include "exercises/sessione.h"
#include "feedback/deferred_cue_player.h"
#include "numbrillo_config.h"
#include "shell/appena_in_vista.h"
#include "shell/avvio_applicazione.h"
#include "shell/riga_di_comando.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QStringList argomenti;
    for (int i = 0; i < argc; ++i)
        argomenti.append(QString::fromLocal8Bit(argv[i]));
    const EsitoRigaDiComando riga = leggiRigaDiComando(argomenti);
    if (!riga.opzioni)
        return riga.codiceUscita;

    AvvioApplicazione avvio(argc, argv, riga.opzioni->adatta);

    const std::optional<std::uint64_t> seme = AvvioApplicazione::semeDiProva();
    ClockSeededRandom random = seme ? ClockSeededRandom(*seme) : ClockSeededRandom();
    // The sound plugin, the audio backend and the cues take longer to load
    // than the title screen takes to show: they load once it is on view.
    DeferredCuePlayer player;
    Sessione sessione(
        random, player,
        Autore{QStringLiteral(NUMBRILLO_NOME_AUTORE), QStringLiteral(NUMBRILLO_POSTA_AUTORE)},
        riga.opzioni->lavagna);

    avvio.terminaCon(sessione.navigatore);
    sessione.navigatore.avvia();
    new AppenaInVista(sessione.navigatore.schermataAperta(), [&player] { player.prepare(); });
    return QApplication::exec();
}
