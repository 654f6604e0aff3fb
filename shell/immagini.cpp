#include "shell/immagini.h"

#include <QIcon>
#include <QPixmap>

#include <array>

// XPM is C: the pictures are arrays in the program, so showing one reads no
// file and sets Qt looking for no image format plugin before the first frame.
#include "assets/pictures/bin_green.xpm"
#include "assets/pictures/bird.xpm"
#include "assets/pictures/face_laugh.xpm"
#include "assets/pictures/face_sad.xpm"
#include "assets/pictures/face_smile.xpm"
#include "assets/pictures/stop_hand.xpm"
#include "assets/pictures/tick_red.xpm"

namespace Immagini {

namespace {

const char *const *xpm(Immagine immagine)
{
    switch (immagine) {
    case Uccellino:
        return bird_xpm;
    case FacciaSorridente:
        return face_smile_xpm;
    case FacciaRidente:
        return face_laugh_xpm;
    case FacciaTriste:
        return face_sad_xpm;
    case Stop:
        return stop_hand_xpm;
    case Cestino:
        return bin_green_xpm;
    case Spunta:
        return tick_red_xpm;
    }
    return nullptr;
}

} // namespace

QPixmap pixmap(Immagine immagine)
{
    // Each picture is read once. A picture read anew would key the icon
    // engine's scaled copies of it anew too, and Qt 6.4's pixmap cache keeps
    // every key it was given for good.
    static std::array<QPixmap, Spunta + 1> lette;
    QPixmap &letta = lette.at(immagine);
    if (letta.isNull())
        letta = QPixmap(xpm(immagine));
    return letta;
}

QIcon icona(Immagine immagine)
{
    return QIcon(pixmap(immagine));
}

} // namespace Immagini
