// The program's sound plugin, loaded only when a cue is first asked for: until
// then neither the plugin nor the sound server's client is in the process; a missing
// plugin leaves the program running on the alert sound, with one warning.

#include "feedback/deferred_cue_player.h"
#include "feedback/plugin_cue_player.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

bool mapped(const QString &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library.toLocal8Bit());
}

// The sound plugin's player, as the program makes it, from `pluginFile`.
DeferredCuePlayer::Make pluginPlayer(const QString &pluginFile, int &beeps)
{
    return [pluginFile, &beeps] {
        return std::make_unique<PluginCuePlayer>(pluginFile, QStringLiteral(NUMBRILLO_CUE_DIR),
                                                 [&beeps] { ++beeps; });
    };
}

const QString plugin = QStringLiteral(NUMBRILLO_FEEDBACK_PLUGIN);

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
    // The plugin's own player, not the stand-in for a missing plugin.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("suoni non disponibili")));
    int beeps = 0;
    DeferredCuePlayer player(pluginPlayer(plugin, beeps));
    QCOMPARE(QFileInfo(plugin).fileName(), PluginCuePlayer::fileName());
    QVERIFY(!mapped(PluginCuePlayer::fileName()));
    QVERIFY(!mapped(QStringLiteral("libpulse.so")));
    player.play(Cue::Si1);
    QVERIFY(mapped(PluginCuePlayer::fileName()));
    QVERIFY(mapped(QStringLiteral("libpulse.so")));
    // No server here: the plugin's player answers the newest cue of the turn
    // with the alert sound.
    player.play(Cue::No);
    QTRY_COMPARE(beeps, 1);
}

void TestDeferredCuePlayer::missingPluginBeeps()
{
    int beeps = 0;
    DeferredCuePlayer player(pluginPlayer(plugin + QStringLiteral(".missing"), beeps));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^numbrillo: suoni non disponibili")));
    // Each cue at once, with no server's answer to wait for.
    int played = 0;
    for (const Cue cue : {Cue::Si1, Cue::No, Cue::Si2}) {
        player.play(cue);
        QCOMPARE(beeps, ++played);
    }
    QVERIFY(!mapped(QStringLiteral("libpulse.so")));
}

QTEST_MAIN(TestDeferredCuePlayer)
#include "test_deferred_cue_player.moc"
