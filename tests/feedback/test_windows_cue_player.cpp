// Windows' player hands each cue's file to the system's sound call, which
// returns at once, cuts off a playing cue and gives the default sound for a
// file it cannot play: no flag may ask otherwise.

#include "feedback/windows_cue_player.h"

#include <QDir>
#include <QTest>

#include <windows.h>

#include <mmsystem.h>

#include <utility>
#include <vector>

class TestWindowsCuePlayer : public QObject
{
    Q_OBJECT

private slots:
    void playsTheCueFile_data();
    void playsTheCueFile();
    void flagsLeaveTheDefaultSoundAndCutOff();
};

void TestWindowsCuePlayer::playsTheCueFile_data()
{
    QTest::addColumn<Cue>("cue");
    for (const Cue cue : allCues)
        QTest::newRow(cueFileName(cue).toLatin1()) << cue;
}

void TestWindowsCuePlayer::playsTheCueFile()
{
    QFETCH(Cue, cue);
    std::vector<std::pair<QString, unsigned long>> calls;
    WindowsCuePlayer player(QStringLiteral("C:/Programmi/Numbrillo àè/suoni"),
                            [&calls](const wchar_t *path, unsigned long flags) {
                                calls.emplace_back(QString::fromWCharArray(path), flags);
                            });
    // Each at once, within play(): unlike the sound server's player, it has
    // no request that could hold up the repaint.
    player.play(cue);
    player.play(cue);
    QCOMPARE(calls.size(), std::size_t(2));
    for (const auto &[path, flags] : calls) {
        QCOMPARE(path, QStringLiteral("C:\\Programmi\\Numbrillo àè\\suoni\\") + cueFileName(cue));
        QCOMPARE(flags, WindowsCuePlayer::flags());
    }
}

void TestWindowsCuePlayer::flagsLeaveTheDefaultSoundAndCutOff()
{
    const unsigned long flags = WindowsCuePlayer::flags();
    QCOMPARE(flags & SND_ASYNC, static_cast<unsigned long>(SND_ASYNC));
    QCOMPARE(flags & SND_FILENAME, static_cast<unsigned long>(SND_FILENAME));
    QCOMPARE(flags & SND_NODEFAULT, 0ul);
    QCOMPARE(flags & SND_NOSTOP, 0ul);
    QCOMPARE(flags & (SND_SYNC | SND_LOOP | SND_MEMORY | SND_ALIAS | SND_RESOURCE), 0ul);
}

QTEST_MAIN(TestWindowsCuePlayer)
#include "test_windows_cue_player.moc"
