#pragma once

#include <QString>

// The program's own pictures, compiled in from assets/pictures.
namespace Immagini {
inline const QString Uccellino = QStringLiteral(":/pictures/bird.xpm");
inline const QString FacciaSorridente = QStringLiteral(":/pictures/face_smile.xpm");
inline const QString FacciaRidente = QStringLiteral(":/pictures/face_laugh.xpm");
inline const QString FacciaTriste = QStringLiteral(":/pictures/face_sad.xpm");
inline const QString Stop = QStringLiteral(":/pictures/stop_hand.xpm");
inline const QString Cestino = QStringLiteral(":/pictures/bin_green.xpm");
inline const QString Spunta = QStringLiteral(":/pictures/tick_red.xpm");
} // namespace Immagini
