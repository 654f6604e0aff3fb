#include "shell/scala.h"

#include <QByteArray>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

constexpr double ottavi = 8.0;
constexpr double tolleranza = 1e-6;

double inOttavi(double fattore)
{
    return std::max(1.0, std::floor(fattore * ottavi + tolleranza)) / ottavi;
}

} // namespace

double fattoreDiScala(QSize pixel, double attuale, bool adatta)
{
    const double entra = std::min(double(pixel.width()) / areaDisegno.width(),
                                  double(pixel.height()) / areaDisegno.height());
    if (adatta)
        return inOttavi(entra);
    if (attuale <= 1.0 + tolleranza || attuale <= entra + tolleranza)
        return attuale;
    return std::max(1.0, inOttavi(entra));
}

QByteArray variabileDiScala(const QByteArray &ambiente, double attuale, double voluto)
{
    bool ok = false;
    double globale = ambiente.toDouble(&ok);
    if (!ok || globale <= 0)
        globale = 1.0;
    return QByteArray::number(globale * voluto / attuale, 'g', 10);
}

std::optional<QByteArray> scalaDaCambiare(const QScreen *schermo, bool adatta)
{
    if (!schermo)
        return std::nullopt;
    const double attuale = schermo->devicePixelRatio();
    // Qt's geometry is its screen's pixels divided by the factor: rounded,
    // they come back.
    const QSize pixel = (QSizeF(schermo->geometry().size()) * attuale).toSize();
    const double voluto = fattoreDiScala(pixel, attuale, adatta);
    if (std::abs(voluto - attuale) < tolleranza)
        return std::nullopt;
    return variabileDiScala(qgetenv("QT_SCALE_FACTOR"), attuale, voluto);
}

double fattoreDellaPagina(QSizeF finestra, double rapporto)
{
    if (!(rapporto > 0)) // a browser that tells none
        rapporto = 1.0;
    // The window's whole device pixels: a part of one holds no part of the
    // canvas.
    const QSize pixel(int(std::floor(finestra.width() * rapporto)),
                      int(std::floor(finestra.height() * rapporto)));
    return fattoreDiScala(pixel, 1.0, true) / rapporto;
}
