#include "feedback/deferred_cue_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The program's own folder, through the link an installation puts in bin.
QString programFolder()
{
    const QFileInfo program(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    return program.absolutePath();
}

} // namespace

DeferredCuePlayer::DeferredCuePlayer(QString pluginFile, QString folder, Beep beep)
    : m_pluginFile(std::move(pluginFile))
    , m_folder(std::move(folder))
    , m_beep(std::move(beep))
{}

QString DeferredCuePlayer::defaultPluginFile()
{
    return QDir(programFolder()).filePath(QStringLiteral("libnumbrillo_suoni.so"));
}

QString DeferredCuePlayer::defaultFolder()
{
#ifdef Q_OS_WASM
    // Beside the page, relative to its address.
    return QStringLiteral("suoni");
#else
    return QDir(programFolder()).filePath(QStringLiteral("suoni"));
#endif
}

void DeferredCuePlayer::prepare()
{
    if (m_tried)
        return;
    m_tried = true;
    m_player = platformPlayer();
}

void DeferredCuePlayer::play(Cue cue)
{
    // A cue asked for before prepare() loads the player now; it plays as soon
    // as its file is loaded, like any cue asked for while loading.
    prepare();
    m_player->play(cue);
}
