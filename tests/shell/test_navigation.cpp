/*
 * Drives the screens through a Navigatore as a pupil would: the title screen, the menu, the
 * question before quitting and the exercises behind the menu buttons. A navigation test makes a
 * Fixture, queues the random numbers the screens will draw, builds the Navigatore on the fixture's
 * context and then clicks, types or closes windows. Numbers must be queued before the step that
 * opens a screen, in the order the screens take them. Answers to message boxes are likewise
 * arranged before the box can open. The end of the program is seen as the fineProgramma signal,
 * counted by a spy.
 */
#include "exercises/catalogo.h"
#include "shell/form_esercizio.h"
#include "shell/message_boxes.h"
#include "shell/navigatore.h"
#include "shell/screen_support.h"
#include "support/fixture.h"
#include "support/message_box_answer.h"
#include "support/screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// The index of a background colour drawn on purpose.
static double coloreIndice(int index)
{
    // Colours are counted from 1 here and slots from 0: index 3 asks for slot 2 of 18, and the
    // title test then expects TabellaColori[2].
    return ScriptedRandom::forIndex(index - 1, 18);
}

class TestNavigation : public ScreenTest
{
    Q_OBJECT

private slots:
    void titleScreenFillsDisplayAndAvvioOpensMenu();
    void keyOnJustOpenedMenuAsksToQuit_data();
    void keyOnJustOpenedMenuAsksToQuit();
    void yesToQuitEndsProgram();
    void closeRequestAsksToQuit_data();
    void closeRequestAsksToQuit();
    void screenDestroyedFromOutsideEndsProgram();
    void menuButtonsOpenTheirScreens_data();
    void menuButtonsOpenTheirScreens();
    void aboutText();
    void layoutFontsHaveNearFaces_data();
    void layoutFontsHaveNearFaces();

private:
    // Opens the menu through the title screen; the counters hold 5 and 3 before.
    void openMenu(Fixture &f, Navigatore &nav);
};

// A QVERIFY that fails in here returns from this helper alone; the calling test carries on with
// the failure recorded.
void TestNavigation::openMenu(Fixture &f, Navigatore &nav)
{
    // Colour 3 goes to the title screen and colour 9 to the menu, so both are queued before
    // avvia().
    f.random.push({coloreIndice(3), coloreIndice(9)});
    // Counts other than zero, so that a 0 read on the menu shows they were reset on the way.
    QVERIFY(f.modulo.ContaEsatti.add(5));
    QVERIFY(f.modulo.ContaErrati.add(3));
    nav.avvia();
    QTest::mouseClick(nav.schermataAperta()->findChild<QAbstractButton *>("BottoneAvvio"),
                      Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(nav.schermataAperta()));
}

void TestNavigation::titleScreenFillsDisplayAndAvvioOpensMenu()
{
    Fixture f;
    Navigatore nav(f.contesto, creaEsercizio);
    f.random.push({coloreIndice(3), coloreIndice(9)});
    nav.avvia();

    // The QPointer turns null when the title screen is destroyed, which is waited for at the end.
    QPointer<QWidget> titolo = nav.schermataAperta();
    QCOMPARE(titolo->objectName(), QStringLiteral("FormAvvio"));
    QVERIFY(QTest::qWaitForWindowExposed(titolo));
    QCOMPARE(titolo->geometry(), titolo->screen()->geometry());
    QVERIFY(titolo->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(coloreSfondo(titolo), TabellaColori[2]);
    QCOMPARE(titolo->findChild<QLabel *>("Label2(0)")->text(), QStringLiteral("Numbrillo"));
    QCOMPARE(titolo->findChild<QLabel *>("Label2(1)")->text(),
             QStringLiteral("Esercitazioni matematiche"));
    auto *avvio = titolo->findChild<QAbstractButton *>("BottoneAvvio");
    QCOMPARE(avvio->text(), QStringLiteral("Avvio"));
    QCOMPARE(titolo->focusWidget(), avvio);
    QVERIFY(!avvio->icon().isNull());

    // Raised while the title screen is open, so the zeros below come from the step to the menu.
    QVERIFY(f.modulo.ContaEsatti.add(5));
    QVERIFY(f.modulo.ContaErrati.add(3));
    QTest::mouseClick(avvio, Qt::LeftButton);
    QWidget *menu = nav.schermataAperta();
    QCOMPARE(menu->objectName(), QStringLiteral("FormMenu"));
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->geometry(), menu->screen()->geometry());
    QCOMPARE(coloreSfondo(menu), TabellaColori[8]);
    QCOMPARE(f.modulo.ContaEsatti.value(), 0);
    QCOMPARE(f.modulo.ContaErrati.value(), 0);

    // Gone for good: closed and destroyed, and no other window is open.
    QTRY_VERIFY(titolo.isNull());
    // topLevelWidgets() lists hidden windows too, so a count of 1 leaves room for the menu alone.
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);
    QCOMPARE(f.random.remaining(), 0u);
}

void TestNavigation::keyOnJustOpenedMenuAsksToQuit_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
}

void TestNavigation::keyOnJustOpenedMenuAsksToQuit()
{
    QFETCH(Qt::Key, key);
    Fixture f;
    Navigatore nav(f.contesto, creaEsercizio);
    openMenu(f, nav);
    QWidget *menu = nav.schermataAperta();
    // The quit button has the focus from the start, so a single key press is enough to bring up
    // the question.
    QCOMPARE(menu->focusWidget()->objectName(), QStringLiteral("Command1"));
    QSignalSpy fine(&nav, &Navigatore::fineProgramma);

    auto seen = answerNextMessageBox(QMessageBox::No);
    // Sent to the window and not to the button, so that Qt's own focus handling picks the
    // receiver.
    QTest::keyClick(menu->windowHandle(), key);
    QTRY_VERIFY(seen->shown);
    QCOMPARE(seen->title, QStringLiteral("Numbrillo"));
    QCOMPARE(seen->text, QStringLiteral("Vuoi uscire dal programma?"));
    QCOMPARE(seen->icon, QMessageBox::Question);
    QCOMPARE(seen->buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(seen->defaultButton, QMessageBox::Yes);
    // Qt's own captions, in Italian as the test runs in it_IT.
    QVERIFY2(seen->captions.contains(QString::fromUtf8("&S\u00ec"))
                 || seen->captions.contains(QString::fromUtf8("S\u00ec")),
             qPrintable(seen->captions.join(u',')));

    // No leaves the menu exactly as it was.
    QCOMPARE(fine.count(), 0);
    QCOMPARE(nav.schermataAperta(), menu);
    QVERIFY(menu->isVisible());
    QCOMPARE(coloreSfondo(menu), TabellaColori[8]);
    QCOMPARE(f.modulo.ContaEsatti.value(), 0);
    QCOMPARE(f.random.remaining(), 0u);
}

void TestNavigation::yesToQuitEndsProgram()
{
    Fixture f;
    Navigatore nav(f.contesto, creaEsercizio);
    openMenu(f, nav);
    QSignalSpy fine(&nav, &Navigatore::fineProgramma);
    auto seen = answerNextMessageBox(QMessageBox::Yes);
    QTest::mouseClick(nav.schermataAperta()->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    // No polling here: by the time the click returns, the question must have been shown and
    // answered.
    QVERIFY(seen->shown);
    QCOMPARE(fine.count(), 1);
}

void TestNavigation::closeRequestAsksToQuit_data()
{
    QTest::addColumn<bool>("onTitle");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("title screen, No") << true << QMessageBox::No;
    QTest::newRow("title screen, Yes") << true << QMessageBox::Yes;
    QTest::newRow("menu, No") << false << QMessageBox::No;
    QTest::newRow("menu, Yes") << false << QMessageBox::Yes;
}

// Alt+F4 asks as "Esci" does; nothing closes behind the pupil's back.
void TestNavigation::closeRequestAsksToQuit()
{
    QFETCH(bool, onTitle);
    QFETCH(QMessageBox::StandardButton, answer);
    Fixture f;
    Navigatore nav(f.contesto, creaEsercizio);
    // The title screen alone draws one colour; the menu path queues two in openMenu.
    if (onTitle) {
        f.random.push(coloreIndice(3));
        nav.avvia();
    } else {
        openMenu(f, nav);
    }
    QPointer<QWidget> screen = nav.schermataAperta();
    QSignalSpy fine(&nav, &Navigatore::fineProgramma);

    auto seen = answerNextMessageBox(answer);
    closeByWindowManager(screen);
    // A request to close must not delete the screen, or this QPointer would be null.
    QVERIFY(screen);
    QTRY_VERIFY(seen->shown);
    QCOMPARE(seen->text, QStringLiteral("Vuoi uscire dal programma?"));
    QCOMPARE(fine.count(), answer == QMessageBox::Yes ? 1 : 0);
    // The screen stays current and visible after Yes as well; the answer shows in the signal
    // count, not in the window.
    QCOMPARE(nav.schermataAperta(), screen.data());
    QVERIFY(screen->isVisible());
    QCOMPARE(f.random.remaining(), 0u);
}

void TestNavigation::screenDestroyedFromOutsideEndsProgram()
{
    Fixture f;
    Navigatore nav(f.contesto, creaEsercizio);
    openMenu(f, nav);
    QSignalSpy fine(&nav, &Navigatore::fineProgramma);
    // Deleting the screen skips the question, so no answer is arranged and the signal must come at
    // once.
    delete nav.schermataAperta();
    QCOMPARE(fine.count(), 1);
}

void TestNavigation::menuButtonsOpenTheirScreens_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("screen");
    // What the screen's first question or board draws after its background.
    QTest::addColumn<int>("draws");
    // The columns are button, caption, screen and draws; a screen takes one number more than
    // draws, for its background.
    QTest::newRow("Command2") << "Command2"
                              << "Componi il 10 (1)"
                              << "Form1" << 1;
    QTest::newRow("Command5 opens Form3") << "Command5"
                                          << "Componi il 100 (1)"
                                          << "Form3" << 1;
    QTest::newRow("Command3 opens Form2") << "Command3"
                                          << "Componi il 10 (2)"
                                          << "Form2" << 10;
    QTest::newRow("Command4 opens Form4") << "Command4"
                                          << "Componi il 100 (2)"
                                          << "Form4" << 10;
    QTest::newRow("Command6 opens Form5") << "Command6"
                                          << "Componi il 100 (3)"
                                          << "Form5" << 42;
    QTest::newRow("Command7 opens Form6") << "Command7"
                                          << "Componi il 1.000 (2)"
                                          << "Form6" << 42;
    QTest::newRow("Command9 opens Form8") << "Command9"
                                          << "Componi il 1.000 (1)"
                                          << "Form8" << 42;
    QTest::newRow("Command8 opens Form7")
        << "Command8" << QStringLiteral("proprietà associativa") << "Form7" << 12;
}

void TestNavigation::menuButtonsOpenTheirScreens()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, screen);
    QFETCH(int, draws);
    Fixture f;
    Navigatore nav(f.contesto, creaEsercizio);
    openMenu(f, nav);
    QPointer<QWidget> menu = nav.schermataAperta();
    auto *pulsante = menu->findChild<QPushButton *>(button);
    QCOMPARE(pulsante->text(), caption);

    // Queued after openMenu has used its two numbers, background first and then the draws: for
    // Form5 that is 1 + 42 = 43 numbers.
    f.random.push(coloreIndice(1));
    for (int i = 0; i < draws; ++i)
        f.random.push(0.5);
    QTest::mouseClick(pulsante, Qt::LeftButton);
    QCOMPARE(nav.schermataAperta()->objectName(), screen);
    QVERIFY(nav.schermataAperta()->isVisible());
    // The old menu may be deleted only once the event loop runs, so this is polled, while the new
    // screen must be current at once.
    QTRY_VERIFY(menu.isNull());
    // Fails if the screen takes fewer numbers than its row states.
    QCOMPARE(f.random.remaining(), 0u);
}

void TestNavigation::aboutText()
{
    const Autore autore{QStringLiteral("Maria Rossi"), QStringLiteral("maria@example.org")};
    // The two spaces before the first line break, the single ones around the dashes and the \r\n
    // endings are all part of the expected text.
    QCOMPARE(
        testoInformazioni(autore),
        QStringLiteral("Maria Rossi  \r\n ----------------------- \r\nmail: maria@example.org"));
}

void TestNavigation::layoutFontsHaveNearFaces_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("Arial") << "Arial";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif";
}

void TestNavigation::layoutFontsHaveNearFaces()
{
    QFETCH(QString, family);
    // QFontInfo gives the face really used, not the one asked for; both names must lead to
    // Liberation Sans on the machine running the test.
    QCOMPARE(QFontInfo(QFont(family, 12)).family(), QStringLiteral("Liberation Sans"));
}

QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
