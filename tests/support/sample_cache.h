#pragma once

#include "core/feedback/cue_player.h"

#include <QFileInfo>
#include <QProcess>

// The sound server's sample cache as pactl shows it, where PulseCuePlayer puts
// the cues under fixed names; for the sound tests and the sound benchmark.

inline QString sampleName(Cue cue)
{
    return QStringLiteral("numbrillo-") + QFileInfo(cueFileName(cue)).completeBaseName();
}

inline bool inSampleCache(Cue cue)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("samples")});
    if (!pactl.waitForFinished(5000))
        return false;
    // "index<TAB>name<TAB>..." on each line.
    return pactl.readAllStandardOutput().contains('\t' + sampleName(cue).toUtf8() + '\t');
}

// False if it was not there.
inline bool removeFromSampleCache(Cue cue)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("remove-sample"), sampleName(cue)});
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit
           && pactl.exitCode() == 0;
}
