#pragma once

class QIcon;
class QPixmap;

// The program's own pictures, compiled in from assets/pictures.
namespace Immagini {

enum Immagine {
    Uccellino,
    FacciaSorridente,
    FacciaRidente,
    FacciaTriste,
    Stop,
    Cestino,
    Spunta,
};

QPixmap pixmap(Immagine immagine);
QIcon icona(Immagine immagine);

} // namespace Immagini
