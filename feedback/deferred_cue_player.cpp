#include "feedback/deferred_cue_player.h"

#include "feedback/cue_player_factory.h"
#ifdef Q_OS_WIN
#include "feedback/windows_cue_player.h"
#elif defined(Q_OS_WASM)
#include "feedback/web_cue_player.h"
#endif

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Every cue is the alert sound: the plugin could not be loaded.
class BeepPlayer final : public CuePlayer
{
public:
    explicit BeepPlayer(DeferredCuePlayer::Beep beep)
        : m_beep(std::move(beep))
    {}
    void play(Cue) override
    {
        if (m_beep)
            m_beep();
        else
            QApplication::beep();
    }

private:
    DeferredCuePlayer::Beep m_beep;
};

} // namespace

DeferredCuePlayer::DeferredCuePlayer(QString pluginFile, QString folder, Beep beep)
    : m_pluginFile(std::move(pluginFile))
    , m_folder(std::move(folder))
    , m_beep(std::move(beep))
{}

QString DeferredCuePlayer::programFolder()
{
    const QFileInfo program(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    return program.absolutePath();
}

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
#ifdef Q_OS_WIN
    // Windows' own sound call is part of the system, always at hand: no plugin.
    m_player = std::make_unique<WindowsCuePlayer>(m_folder);
#elif defined(Q_OS_WASM)
    // The browser's Web Audio, through the page: no plugin.
    m_player = std::make_unique<WebCuePlayer>(m_folder);
#else
    m_loader.setFileName(m_pluginFile);
    auto *factory = qobject_cast<CuePlayerFactory *>(m_loader.instance());
    if (factory)
        m_player = factory->createPlayer(m_folder, m_beep);
    if (!m_player) {
        qWarning("numbrillo: suoni non disponibili (%s)", qPrintable(m_loader.errorString()));
        m_player = std::make_unique<BeepPlayer>(m_beep);
    }
#endif
}

void DeferredCuePlayer::play(Cue cue)
{
    // A cue asked for before prepare() loads the player now; it plays as soon
    // as its file is loaded, like any cue asked for while loading.
    prepare();
    m_player->play(cue);
}
