#include "feedback/deferred_cue_player.h"

#include <utility>

DeferredCuePlayer::DeferredCuePlayer()
    : m_make(&DeferredCuePlayer::platformPlayer)
{}

DeferredCuePlayer::DeferredCuePlayer(Make make)
    : m_make(std::move(make))
{}

QString DeferredCuePlayer::defaultFolder()
{
    return besideProgram(QStringLiteral("suoni"));
}

void DeferredCuePlayer::prepare()
{
    if (m_make)
        m_player = std::exchange(m_make, nullptr)();
}

void DeferredCuePlayer::play(Cue cue)
{
    // A cue asked for before prepare() makes the player now; it plays as soon
    // as its file is loaded, like any cue asked for while loading.
    prepare();
    m_player->play(cue);
}
