// The program's sound plugin, loaded only when a cue is first asked for: until
// then neither the plugin nor the sound server's client is in the process; a missing
// plugin leaves the program running on the alert sound, with one warning.

#include "feedback/deferred_cue_player.h"

#include <QFile>
#include <QTest>

namespace {

bool mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

class TestDeferredCuePlayer : public QObject
{
    Q_OBJECT

private slots:
    // In this order: a loaded plugin stays in the process.
    void missingPluginBeeps();
    void loadsOnFirstCue();
};

void TestDeferredCuePlayer::loadsOnFirstCue()
{
    DeferredCuePlayer player(QStringLiteral(NUMBRILLO_SOUND_PLUGIN),
                             QStringLiteral(NUMBRILLO_CUE_DIR));
    QVERIFY(!mapped("libnumbrillo_suoni"));
    QVERIFY(!mapped("libpulse.so"));
    player.play(Cue::Si1);
    QVERIFY(mapped("libnumbrillo_suoni"));
    QVERIFY(mapped("libpulse.so"));
    player.play(Cue::No);
    QTest::qWait(50);
}

void TestDeferredCuePlayer::missingPluginBeeps()
{
    DeferredCuePlayer player(QStringLiteral(NUMBRILLO_SOUND_PLUGIN ".missing"),
                             QStringLiteral(NUMBRILLO_CUE_DIR));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^numbrillo: suoni non disponibili")));
    for (const Cue cue : {Cue::Si1, Cue::No, Cue::Si2})
        player.play(cue);
    QVERIFY(!mapped("libpulse.so"));
}

QTEST_MAIN(TestDeferredCuePlayer)
#include "test_deferred_cue_player.moc"
