#include "shell/riga_di_comando.h"

#include "numbrillo_config.h"
#include "shell/avvio_piattaforma.h"

#include <QString>

#include <cstdio>

namespace {

// Qt's own options that take a value, as QGuiApplication and QApplication
// read them; they may also be written with two dashes.
const QStringList opzioniQtConValore = {
    QStringLiteral("platform"),
    QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),
    QStringLiteral("display"),
    QStringLiteral("name"),
    QStringLiteral("title"),
    QStringLiteral("geometry"),
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
    QStringLiteral("session"),
    QStringLiteral("visual"),
};
const QStringList opzioniQtSenzaValore = {
    QStringLiteral("reverse"),
    QStringLiteral("nograb"),
    QStringLiteral("dograb"),
    QStringLiteral("sync"),
    QStringLiteral("widgetcount"),
    QStringLiteral("testability"),
    QStringLiteral("qwindowalwaysontop"),
};

void stampa(std::FILE *stream, const QString &text)
{
    AvvioPiattaforma::preparaScrittura(stream);
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

EsitoRigaDiComando errore(const QString &text)
{
    stampa(
        stderr,
        QStringLiteral("numbrillo: %1; 'numbrillo --help' per l'aiuto (see --help)\n").arg(text));
    return {std::nullopt, 2};
}

// The usage text, in Italian and English.
QString testoAiuto()
{
    return QStringLiteral(
        "Uso: numbrillo [OPZIONE]\n"
        "Esercitazioni di calcolo mentale per la scuola primaria, a tutto schermo.\n"
        "\n"
        "  --adatta     ingrandisce ogni schermata fino a riempire lo schermo\n"
        "  --lavagna    mostra sempre il tastierino dei numeri, per la lavagna\n"
        "               interattiva che non distingue il dito dal mouse\n"
        "  -h, --help   mostra questo aiuto ed esce\n"
        "  --version    mostra la versione ed esce\n"
        "\n"
        "I suoni sono i file WAV della cartella \"suoni\" accanto al programma.\n"
        "\n"
        "Usage: numbrillo [OPTION]\n"
        "Full-screen mental arithmetic drills for primary school.\n"
        "\n"
        "  --adatta     scale every screen up to fill the display\n"
        "  --lavagna    always show the number pad, for an interactive whiteboard\n"
        "               that passes a finger on as a mouse\n"
        "  -h, --help   show this help and exit\n"
        "  --version    show the version and exit\n"
        "\n"
        "The sound cues are the WAV files in the folder \"suoni\" beside the program.\n"
        "Qt's standard options, such as -platform, are accepted too.\n");
}

} // namespace

EsitoRigaDiComando leggiRigaDiComando(const QStringList &argomenti)
{
    OpzioniAvvio opzioni;
    for (qsizetype i = 1; i < argomenti.size(); ++i) {
        const QString &argomento = argomenti.at(i);
        if (argomento == QLatin1String("--help") || argomento == QLatin1String("-h")) {
            stampa(stdout, testoAiuto());
            return {std::nullopt, 0};
        }
        if (argomento == QLatin1String("--version")) {
            stampa(stdout, QStringLiteral("numbrillo " NUMBRILLO_VERSION "\n"));
            return {std::nullopt, 0};
        }
        if (argomento == QLatin1String("--adatta")) {
            opzioni.adatta = true;
            continue;
        }
        if (argomento == QLatin1String("--lavagna")) {
            opzioni.lavagna = true;
            continue;
        }
        if (argomento == QLatin1String("--"))
            return argomenti.size() > i + 1
                       ? errore(QStringLiteral("argomento inatteso '%1' (unexpected argument)")
                                    .arg(argomenti.at(i + 1)))
                       : EsitoRigaDiComando{opzioni, 0};
        if (argomento.startsWith(QLatin1Char('-')) && argomento.size() > 1) {
            const QString nome = argomento.mid(argomento.startsWith(QLatin1String("--")) ? 2 : 1);
            if (opzioniQtSenzaValore.contains(nome))
                continue;
            if (opzioniQtConValore.contains(nome)) {
                if (++i >= argomenti.size())
                    return errore(
                        QStringLiteral("all'opzione '%1' manca il valore (option needs a value)")
                            .arg(argomento));
                continue;
            }
            return errore(
                QStringLiteral("opzione sconosciuta '%1' (unknown option)").arg(argomento));
        }
        return errore(
            QStringLiteral("argomento inatteso '%1' (unexpected argument)").arg(argomento));
    }
    return {opzioni, 0};
}
