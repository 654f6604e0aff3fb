#pragma once

#include "core/feedback/cue_player.h"

#include <QtPlugin>

#include <functional>
#include <memory>

// What the sound plugin gives the program: a player for the cues in a folder,
// with `beep` as its alert sound (the platform's when empty).
// The sound server's client library lives only in the plugin, so the
// program does not load them before its first screen.
class CuePlayerFactory
{
public:
    virtual ~CuePlayerFactory() = default;
    virtual std::unique_ptr<CuePlayer> createPlayer(const QString &folder,
                                                    std::function<void()> beep) = 0;
};

#define CuePlayerFactory_iid "org.example.numbrillo.CuePlayerFactory/1.1"
Q_DECLARE_INTERFACE(CuePlayerFactory, CuePlayerFactory_iid)
