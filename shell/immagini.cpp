#include "shell/immagini.h"

#include <QIcon>
#include <QPixmap>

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

QPixmap pixmap(Immagine immagine)
{
    switch (immagine) {
    case Uccellino:
        return QPixmap(bird_xpm);
    case FacciaSorridente:
        return QPixmap(face_smile_xpm);
    case FacciaRidente:
        return QPixmap(face_laugh_xpm);
    case FacciaTriste:
        return QPixmap(face_sad_xpm);
    case Stop:
        return QPixmap(stop_hand_xpm);
    case Cestino:
        return QPixmap(bin_green_xpm);
    case Spunta:
        return QPixmap(tick_red_xpm);
    }
    return {};
}

QIcon icona(Immagine immagine)
{
    return QIcon(pixmap(immagine));
}

} // namespace Immagini
