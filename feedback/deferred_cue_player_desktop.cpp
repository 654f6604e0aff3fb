// Linux and Windows: the cues (and on Linux the sound plugin) lie beside the
// program.

#include "feedback/deferred_cue_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString DeferredCuePlayer::besideProgram(const QString &name)
{
    // The program's own folder, through the link an installation puts in bin.
    const QFileInfo program(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    return QDir(program.absolutePath()).filePath(name);
}
