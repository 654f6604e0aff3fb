#include "shell/form_esercizio.h"
#include "shell/impaginazione.h"
#include "shell/messaggi.h"
#include "shell/navigatore.h"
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
#include <QStyle>
#include <QTest>
#include <QTimer>

class TestNavigatore : public ScreenTest
{
    Q_OBJECT

private slots:
    void titleScreenFillsDisplayAndAvvioOpensMenu();
    void keyOnJustOpenedMenuAsksToQuit_data();
    void keyOnJustOpenedMenuAsksToQuit();
    void yesToQuitEndsProgram();
    void closeRequestAsksToQuit_data();
    void closeRequestAsksToQuit();
    void closeWhileAskingAsksNothingMore_data();
    void closeWhileAskingAsksNothingMore();
    void screenDestroyedFromOutsideEndsProgram();
    void menuButtonsOpenTheirScreens_data();
    void menuButtonsOpenTheirScreens();
    void aboutText();
    void visitedAgainDrawnWithTheSameKeys();

private:
    // Opens the menu through the title screen; the counters hold 5 and 3 before.
    void openMenu(Fixture &f, Navigatore &nav);
    // The title screen, or the menu through it.
    void openTitleOrMenu(Fixture &f, Navigatore &nav, bool onTitle);
};

// The controls of a screen whose face is neither of those its layout was drawn
// for (Arial, and Liberation Sans for it and for "MS Sans Serif"), as
// "class name: face" lines. The desktop's default face differs from machine to
// machine, and with it every text's width. Pop-up menus, like message boxes,
// are the desktop's own and keep its face.
static QString drawnInOtherFaces(QWidget *screen)
{
    QString others;
    QList<QWidget *> widgets = screen->findChildren<QWidget *>();
    // findChildren() leaves out the screen itself, so it is added by hand.
    widgets.prepend(screen);
    for (QWidget *w : std::as_const(widgets)) {
        // The screen is a window too and must not be skipped; a menu or dialog parented to it is.
        if (w != screen && w->isWindow())
            continue;
        // This is the face found by font matching, which may differ from the family the widget's
        // font asks for.
        const QString face = QFontInfo(w->font()).family();
        if (face != QLatin1String("Liberation Sans") && face != QLatin1String("Arial"))
            others += QLatin1String(w->metaObject()->className()) + QLatin1Char(' ')
                      + w->objectName() + QLatin1String(": ") + face + QLatin1Char('\n');
    }
    // Empty when nothing is wrong; callers test for that and print the text as the failure
    // message, so one run names the offending controls together.
    return others;
}

// The two colours are taken in order, 3 by the title screen and 9 by the menu. With the counters
// off zero beforehand, a test can tell that opening the menu resets them. A check failing in here
// ends this helper, not the calling test.
void TestNavigatore::openMenu(Fixture &f, Navigatore &nav)
{
    f.random.push({ScriptedRandom::forColour(3), ScriptedRandom::forColour(9)});
    QVERIFY(f.modulo.ContaEsatti.aggiungi(5));
    QVERIFY(f.modulo.ContaErrati.aggiungi(3));
    nav.avvia();
    QTest::mouseClick(nav.schermataAperta()->findChild<QAbstractButton *>("BottoneAvvio"),
                      Qt::LeftButton);
    // The menu is current once the click returns, but the window system may activate it later, and
    // keys need an active window.
    QVERIFY(QTest::qWaitForWindowActive(nav.schermataAperta()));
}

void TestNavigatore::openTitleOrMenu(Fixture &f, Navigatore &nav, bool onTitle)
{
    // The title screen draws one colour. A second number here would stay in the queue and fail the
    // callers' check that none remain.
    if (onTitle) {
        f.random.push(ScriptedRandom::forColour(3));
        nav.avvia();
    } else {
        openMenu(f, nav);
    }
}

void TestNavigatore::titleScreenFillsDisplayAndAvvioOpensMenu()
{
    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    f.random.push({ScriptedRandom::forColour(3), ScriptedRandom::forColour(9)});
    nav.avvia();

    QPointer<QWidget> title = nav.schermataAperta();
    QCOMPARE(title->objectName(), QStringLiteral("FormAvvio"));
    QVERIFY(QTest::qWaitForWindowExposed(title));
    QCOMPARE(title->geometry(), title->screen()->geometry());
    QVERIFY(title->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(backgroundColour(title), TabellaColori[2]);
    QCOMPARE(title->findChild<QLabel *>("Label2(0)")->text(), QStringLiteral("Numbrillo"));
    QCOMPARE(title->findChild<QLabel *>("Label2(1)")->text(),
             QStringLiteral("Esercitazioni matematiche"));
    auto *avvio = title->findChild<QAbstractButton *>("BottoneAvvio");
    QCOMPARE(avvio->text(), QStringLiteral("Avvio"));
    QCOMPARE(title->focusWidget(), avvio);
    QVERIFY(!avvio->icon().isNull());
    const QString titleFaces = drawnInOtherFaces(title);
    QVERIFY2(titleFaces.isEmpty(), qPrintable(titleFaces));

    QVERIFY(f.modulo.ContaEsatti.aggiungi(5));
    QVERIFY(f.modulo.ContaErrati.aggiungi(3));
    QTest::mouseClick(avvio, Qt::LeftButton);
    QWidget *menu = nav.schermataAperta();
    QCOMPARE(menu->objectName(), QStringLiteral("FormMenu"));
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->geometry(), menu->screen()->geometry());
    QCOMPARE(backgroundColour(menu), TabellaColori[8]);
    QCOMPARE(f.modulo.ContaEsatti.valore(), 0);
    QCOMPARE(f.modulo.ContaErrati.valore(), 0);

    // Gone for good: closed and destroyed, and no other window is open.
    QTRY_VERIFY(title.isNull());
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);
}

void TestNavigatore::keyOnJustOpenedMenuAsksToQuit_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
}

void TestNavigatore::keyOnJustOpenedMenuAsksToQuit()
{
    QFETCH(Qt::Key, key);
    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    openMenu(f, nav);
    QWidget *menu = nav.schermataAperta();
    QCOMPARE(menu->focusWidget()->objectName(), QStringLiteral("Command1"));
    QSignalSpy ended(&nav, &Navigatore::fineProgramma);

    auto seen = answerNextMessageBox(QMessageBox::No);
    QTest::keyClick(menu->windowHandle(), key);
    QTRY_VERIFY(seen->shown);
    QCOMPARE(seen->title, QStringLiteral("Numbrillo"));
    QCOMPARE(seen->text, QStringLiteral("Vuoi uscire dal programma?"));
    QCOMPARE(seen->icon, QMessageBox::Question);
    QCOMPARE(seen->buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(seen->defaultButton, QMessageBox::Yes);
    QVERIFY(seen->focusMarked);
    // Qt's own captions, in Italian as the test runs in it_IT.
    QVERIFY2(seen->captions.contains(QString::fromUtf8("&S\u00ec"))
                 || seen->captions.contains(QString::fromUtf8("S\u00ec")),
             qPrintable(seen->captions.join(u',')));

    // No leaves the menu exactly as it was.
    QCOMPARE(ended.count(), 0);
    QCOMPARE(nav.schermataAperta(), menu);
    QVERIFY(menu->isVisible());
    QCOMPARE(backgroundColour(menu), TabellaColori[8]);
    QCOMPARE(f.modulo.ContaEsatti.valore(), 0);
}

void TestNavigatore::yesToQuitEndsProgram()
{
    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    openMenu(f, nav);
    QSignalSpy ended(&nav, &Navigatore::fineProgramma);
    auto seen = answerNextMessageBox(QMessageBox::Yes);
    QTest::mouseClick(nav.schermataAperta()->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QTRY_VERIFY(seen->shown);
    QCOMPARE(ended.count(), 1);
}

void TestNavigatore::closeRequestAsksToQuit_data()
{
    QTest::addColumn<bool>("onTitle");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("title screen, No") << true << QMessageBox::No;
    QTest::newRow("title screen, Yes") << true << QMessageBox::Yes;
    QTest::newRow("menu, No") << false << QMessageBox::No;
    QTest::newRow("menu, Yes") << false << QMessageBox::Yes;
}

// Alt+F4 asks as "Esci" does; nothing closes behind the pupil's back.
void TestNavigatore::closeRequestAsksToQuit()
{
    QFETCH(bool, onTitle);
    QFETCH(QMessageBox::StandardButton, answer);
    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    openTitleOrMenu(f, nav, onTitle);
    QPointer<QWidget> screen = nav.schermataAperta();
    QSignalSpy ended(&nav, &Navigatore::fineProgramma);

    auto seen = answerNextMessageBox(answer);
    closeByWindowManager(screen);
    QVERIFY(screen);
    QTRY_VERIFY(seen->shown);
    QCOMPARE(seen->text, QStringLiteral("Vuoi uscire dal programma?"));
    QCOMPARE(ended.count(), answer == QMessageBox::Yes ? 1 : 0);
    QCOMPARE(nav.schermataAperta(), screen.data());
    QVERIFY(screen->isVisible());
}

void TestNavigatore::closeWhileAskingAsksNothingMore_data()
{
    QTest::addColumn<bool>("onTitle");
    // The menu button of the exercise to open, or none to stay on the menu.
    QTest::addColumn<QString>("exercise");
    // An empty name stays on the screen that onTitle picks; the last row goes on from the menu to
    // Form7.
    QTest::newRow("title screen") << true << QString();
    QTest::newRow("menu") << false << QString();
    QTest::newRow("exercise screen") << false << QStringLiteral("Command8");
}

// A second close request while the question is open asks nothing more: one
// question at a time, and No keeps the screen.
void TestNavigatore::closeWhileAskingAsksNothingMore()
{
    QFETCH(bool, onTitle);
    QFETCH(QString, exercise);
    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    openTitleOrMenu(f, nav, onTitle);
    if (!exercise.isEmpty()) {
        // Form7: its colour and twelve draws for its board.
        f.random.push(ScriptedRandom::forColour(1));
        for (int i = 0; i < 12; ++i)
            f.random.push(0.5);
        QTest::mouseClick(nav.schermataAperta()->findChild<QPushButton *>(exercise),
                          Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(nav.schermataAperta()));
    }
    QPointer<QWidget> screen = nav.schermataAperta();

    QStringList secondQuestions;
    bool looked = false;
    auto came = handleNextMessageBox([&](QMessageBox *first) {
        closeByWindowManager(screen);
        // Runs once the second request is handled, inside a second box if
        // one came.
        QTimer::singleShot(0, [&, first] {
            if (auto *open = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                open && open != first) {
                secondQuestions << open->text();
                open->reject();
            }
            looked = true;
        });
        // The first box is answered whatever came, so the test goes on.
        if (!QTest::qWaitFor([&] { return looked; }))
            qWarning("the second close request was never handled");
        first->button(QMessageBox::No)->click();
    });
    closeByWindowManager(screen);
    QTRY_VERIFY(*came);
    QVERIFY(looked);
    QCOMPARE(secondQuestions, QStringList());
    QCOMPARE(nav.schermataAperta(), screen.data());
    QVERIFY(screen->isVisible());
}

void TestNavigatore::screenDestroyedFromOutsideEndsProgram()
{
    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    openMenu(f, nav);
    QSignalSpy ended(&nav, &Navigatore::fineProgramma);
    delete nav.schermataAperta();
    QCOMPARE(ended.count(), 1);
}

void TestNavigatore::menuButtonsOpenTheirScreens_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("screen");
    // What the screen's first question or board draws after its background.
    QTest::addColumn<int>("draws");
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
    // 42 draws and one colour put 43 numbers in the queue for Form5, and likewise for Form6 and
    // Form8.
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

void TestNavigatore::menuButtonsOpenTheirScreens()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, caption);
    QFETCH(QString, screen);
    QFETCH(int, draws);
    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    openMenu(f, nav);
    QPointer<QWidget> menu = nav.schermataAperta();
    auto *button = menu->findChild<QPushButton *>(buttonName);
    QCOMPARE(button->text(), caption);
    const QString menuFaces = drawnInOtherFaces(menu);
    QVERIFY2(menuFaces.isEmpty(), qPrintable(menuFaces));

    f.random.push(ScriptedRandom::forColour(1));
    for (int i = 0; i < draws; ++i)
        f.random.push(0.5);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(nav.schermataAperta()->objectName(), screen);
    QVERIFY(nav.schermataAperta()->isVisible());
    const QString screenFaces = drawnInOtherFaces(nav.schermataAperta());
    QVERIFY2(screenFaces.isEmpty(), qPrintable(screenFaces));
    QTRY_VERIFY(menu.isNull());
}

void TestNavigatore::aboutText()
{
    const Autore autore{QStringLiteral("Maria Rossi"), QStringLiteral("maria@example.org")};
    // The two fields are joined by a dashed line with \r\n endings, and the spaces around the
    // dashes count in the comparison.
    QCOMPARE(
        testoInformazioni(autore),
        QStringLiteral("Maria Rossi  \r\n ----------------------- \r\nmail: maria@example.org"));
}

// Qt 6.4's pixmap cache keeps every key it was given for good, and the style
// keys a button's pictures by the button's palette and an icon's by the
// icon's own pictures: what the pupil meets again must bring the same ones,
// or the program grows with every visit.
void TestNavigatore::visitedAgainDrawnWithTheSameKeys()
{
    // The icons of the questions, of the information box and of a menu bar
    // too narrow for its entries.
    for (const auto icon :
         {QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxInformation,
          QStyle::SP_DialogYesButton, QStyle::SP_DialogNoButton, QStyle::SP_DialogOkButton,
          QStyle::SP_ToolBarHorizontalExtensionButton}) {
        const QIcon first = QApplication::style()->standardIcon(icon);
        QVERIFY(!first.isNull());
        QCOMPARE(QApplication::style()->standardIcon(icon).cacheKey(), first.cacheKey());
    }

    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    openMenu(f, nav);
    QWidget *menu = nav.schermataAperta();
    const qint64 buttonKey = menu->findChild<QPushButton *>("Command2")->palette().cacheKey();

    // To an exercise and back, to a menu of another colour.
    f.random.push({ScriptedRandom::forIndex(7, 18), ScriptedRandom::forIndex(8, 11)});
    QTest::mouseClick(menu->findChild<QPushButton *>("Command2"), Qt::LeftButton);
    QWidget *form = nav.schermataAperta();
    QVERIFY(QTest::qWaitForWindowActive(form));
    leaveToMenu(f, nav, form, 17);
    if (QTest::currentTestFailed())
        return;
    QWidget *again = nav.schermataAperta();
    QCOMPARE(again->findChild<QPushButton *>("Command2")->palette().cacheKey(), buttonKey);
}

// QTEST_MAIN supplies main() with the QApplication the widgets need; the .moc is included after
// the class because Q_OBJECT stands in this .cpp.
QTEST_MAIN(TestNavigatore)
#include "test_navigatore.moc"
