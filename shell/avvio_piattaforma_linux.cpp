#include "shell/avvio_piattaforma.h"

#include "shell/piattaforma_qt.h"

#include <QProcessEnvironment>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace AvvioPiattaforma {

// Qt finds the configuration read when it first lays out a text.
struct PrimaDiQt::Lavoro
{
    std::thread caratteri{[] {
        FcInit();
    }};
};

PrimaDiQt::PrimaDiQt()
    : m_lavoro(std::make_unique<Lavoro>())
{
    if (const auto piattaforma = piattaformaQtPreferita(QProcessEnvironment::systemEnvironment()))
        qputenv("QT_QPA_PLATFORM", *piattaforma);
}

PrimaDiQt::~PrimaDiQt()
{
    finisci();
}

void PrimaDiQt::finisci()
{
    if (m_lavoro->caratteri.joinable())
        m_lavoro->caratteri.join();
}

// A terminal's output is the program's own.
void preparaScrittura(std::FILE *)
{}

} // namespace AvvioPiattaforma
