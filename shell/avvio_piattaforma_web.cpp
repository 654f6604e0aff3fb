#include "shell/avvio_piattaforma.h"

#include "shell/navigatore.h"
#include "shell/pagina_web.h"

#include <QApplication>

namespace AvvioPiattaforma {

// A page's faces come with it; Qt reads the canvas's size as it starts.
struct PrimaDiQt::Lavoro
{};

PrimaDiQt::PrimaDiQt()
{
    preparaCanvas();
}

PrimaDiQt::~PrimaDiQt() = default;
void PrimaDiQt::finisci()
{}

std::optional<QByteArray> scalaDaRiavviare(bool)
{
    return std::nullopt;
}

void preparaDopoQt(QApplication &app)
{
    preparaPagina(app);
}

// A page's event loop never returns: the page shows the end instead.
void terminaCon(const Navigatore &navigatore, QApplication &app)
{
    QObject::connect(&navigatore, &Navigatore::fineProgramma, &app, &terminaPagina);
}

std::optional<std::uint64_t> semeDiProva()
{
    return semeDellaPagina();
}

// The browser's console takes what the program writes.
void preparaScrittura(std::FILE *)
{}

} // namespace AvvioPiattaforma
