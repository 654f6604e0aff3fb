/*
 * Takes the start-up scale from the primary screen, so a QApplication must already exist when
 * scalaDaRiavviare() is called.
 */
#include "shell/avvio_piattaforma.h"

#include "shell/navigatore.h"
#include "shell/scala.h"

#include <QApplication>

// What Linux and Windows do alike.
namespace AvvioPiattaforma {

std::optional<QByteArray> scalaDaRiavviare(bool adatta)
{
    return scalaDaCambiare(QGuiApplication::primaryScreen(), adatta);
}

void preparaDopoQt(QApplication &)
{}

void terminaCon(const Navigatore &navigatore, QApplication &app)
{
    // Needed because preparaApplicazione() turns off quitting when the last window closes.
    QObject::connect(&navigatore, &Navigatore::fineProgramma, &app, &QApplication::quit);
}

std::optional<std::uint64_t> semeDiProva()
{
    return std::nullopt;
}

} // namespace AvvioPiattaforma
