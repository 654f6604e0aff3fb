#pragma once

#include <QStringList>

#include <optional>

// What the command line asks of the program.
struct OpzioniAvvio
{
    // Scale every screen so that the layout fills the display.
    bool adatta = false;
    // Show the number pad wherever the pupil writes a number.
    bool lavagna = false;
};

// Reads the program's own options before any window exists, so that --help
// and --version work without a display. Qt's own options are left to Qt.
// Returns nothing when the program must end with `codiceUscita`: 0 after
// --help or --version, 2 after a mistake, which it reports in one line.
struct EsitoRigaDiComando
{
    std::optional<OpzioniAvvio> opzioni;
    int codiceUscita = 0;
};

EsitoRigaDiComando leggiRigaDiComando(const QStringList &argomenti);
