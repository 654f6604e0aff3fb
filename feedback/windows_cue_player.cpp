#include "feedback/windows_cue_player.h"

#include <QDir>

#include <windows.h>

#include <mmsystem.h>

WindowsCuePlayer::WindowsCuePlayer(const QString &folder, SoundCall playSound)
    : m_playSound(std::move(playSound))
{
    if (!m_playSound)
        m_playSound = [](const wchar_t *path, unsigned long flags) {
            PlaySoundW(path, nullptr, flags);
        };
    for (const Cue cue : allCues)
        m_paths.at(cueIndex(cue)) =
            QDir::toNativeSeparators(QDir(folder).filePath(cueFileName(cue))).toStdWString();
}

unsigned long WindowsCuePlayer::flags()
{
    return SND_ASYNC | SND_FILENAME;
}

void WindowsCuePlayer::play(Cue cue)
{
    m_playSound(m_paths.at(cueIndex(cue)).c_str(), flags());
}
