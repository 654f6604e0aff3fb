// The program's questions on the real screens: each opens without waiting, is
// on view once however often it is asked, and its answer acts as the pupil
// expects: Yes leaves, No gives back the screen as it was, focus included.

#include "core/modulo1.h"
#include "core/random_source.h"
#include "shell/form_esercizio.h"
#include "shell/navigatore.h"
#include "support/fixture.h"
#include "support/input.h"
#include "support/message_box_answer.h"
#include "support/screens.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace {

enum class Answer { ClickYes, ClickNo, Escape, EnterOnYes, EnterOnNo, CloseBox };
// What else reaches the screen while its question is open.
enum class Meanwhile { Nothing, SecondRequest, CloseRequest };

QList<QMessageBox *> boxes()
{
    QList<QMessageBox *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w))
            found << box;
    return found;
}

} // namespace

Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Meanwhile)

class TestQuestions : public ScreenTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answered_data();
    void answered();

private:
    // The screen named, opened as a pupil opens it, with some work under way:
    // an answer half typed, a tile held, a pair's first half chosen.
    QWidget *open(Navigatore &nav, const QString &screen);
    // Its way out: "Esci", the menu bar's "Esci", or the window manager's
    // close on the title screen, which has no button for it.
    void askToLeave(QWidget *screen);

    std::unique_ptr<ClockSeededRandom> m_random;
    std::unique_ptr<RecordingPlayer> m_player;
    std::unique_ptr<Session> m_session;
};

void TestQuestions::initTestCase()
{
    ScreenTest::initTestCase();
    ignoreGrabWarnings();
}

void TestQuestions::answered_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<Meanwhile>("meanwhile");

    const QList<std::pair<const char *, Answer>> answers = {
        {"Sì clicked", Answer::ClickYes},   {"No clicked", Answer::ClickNo},
        {"Escape", Answer::Escape},         {"Enter on Sì", Answer::EnterOnYes},
        {"Enter on No", Answer::EnterOnNo}, {"closed by its title bar", Answer::CloseBox},
    };
    for (const char *screen : {"FormAvvio", "FormMenu", "Form1", "Form2", "Form5", "Form7"}) {
        for (const auto &[name, answer] : answers)
            QTest::addRow("%s, %s", screen, name)
                << QString(screen) << answer << Meanwhile::Nothing;
        QTest::addRow("%s, asked again while open, No", screen)
            << QString(screen) << Answer::ClickNo << Meanwhile::SecondRequest;
        QTest::addRow("%s, close request while open, Sì", screen)
            << QString(screen) << Answer::ClickYes << Meanwhile::CloseRequest;
    }
}

void TestQuestions::answered()
{
    QFETCH(QString, screen);
    QFETCH(Answer, answer);
    QFETCH(Meanwhile, meanwhile);
    fixture().random.allowLeftover();
    // Boards from a seeded source: the questions do not depend on them.
    m_random = std::make_unique<ClockSeededRandom>(20270103);
    m_player = std::make_unique<RecordingPlayer>();
    m_session = std::make_unique<Session>(*m_random, *m_player);
    Navigatore &nav = m_session->navigatore;
    QSignalSpy ended(&nav, &Navigatore::fineProgramma);

    const QPointer<QWidget> form = open(nav, screen);
    QVERIFY(form);
    auto *answerBox = qobject_cast<QTextEdit *>(QApplication::focusWidget());
    const QString typed = answerBox ? answerBox->toPlainText() : QString();
    const int esatti = m_session->modulo.ContaEsatti.valore();
    const int errati = m_session->modulo.ContaErrati.valore();
    const std::size_t cues = m_player->cues.size();

    askToLeave(form);
    // Where the focus was as the question came: a click on "Esci" takes it.
    const QPointer<QWidget> focus = form->focusWidget();
    QVERIFY(focus);
    QTRY_COMPARE(boxes().size(), 1);
    const QPointer<QMessageBox> box = boxes().first();
    QVERIFY(box->isModal());
    QVERIFY(QTest::qWaitForWindowActive(box));
    // An exercise asks to go back to the menu; the title and the menu, to end.
    const bool exercise =
        screen != QLatin1String("FormAvvio") && screen != QLatin1String("FormMenu");
    QCOMPARE(box->text(), exercise ? QStringLiteral("Vuoi tornare al menù?")
                                   : QStringLiteral("Vuoi uscire dal programma?"));
    // Asking opened the box and returned: nothing was answered yet.
    QCOMPARE(ended.count(), 0);
    QCOMPARE(nav.schermataAperta(), form.data());
    if (screen == QLatin1String("Form2")) {
        QVERIFY2(!dragOutline(form)->isVisible(), "the drag outline stayed over the question");
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    switch (meanwhile) {
    case Meanwhile::Nothing:
        break;
    case Meanwhile::SecondRequest:
        // Straight to the screen, past the box that blocks it for the pupil.
        askToLeave(form);
        break;
    case Meanwhile::CloseRequest:
        closeByWindowManager(form);
        break;
    }
    QTest::qWait(50);
    QCOMPARE(boxes().size(), 1);

    switch (answer) {
    case Answer::ClickYes:
    case Answer::ClickNo: {
        QAbstractButton *button =
            box->button(answer == Answer::ClickYes ? QMessageBox::Yes : QMessageBox::No);
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(box, button->rect().center()));
        break;
    }
    case Answer::Escape:
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        break;
    case Answer::EnterOnYes:
        QCOMPARE(box->focusWidget(), box->button(QMessageBox::Yes));
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        break;
    case Answer::EnterOnNo:
        QTest::keyClick(box->windowHandle(), Qt::Key_Tab);
        QCOMPARE(box->focusWidget(), box->button(QMessageBox::No));
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        break;
    case Answer::CloseBox:
        closeByWindowManager(box);
        break;
    }
    QTRY_VERIFY(!box || !box->isVisible());
    // Closed boxes go; none is kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!box);
    QCOMPARE(boxes().size(), 0);

    const bool yes = answer == Answer::ClickYes || answer == Answer::EnterOnYes;
    if (yes && !exercise) {
        QCOMPARE(ended.count(), 1);
        return;
    }
    QCOMPARE(ended.count(), 0);
    if (yes) {
        QCOMPARE(nav.schermataAperta()->objectName(), QStringLiteral("FormMenu"));
        return;
    }
    // No: the screen as it was, the focus where it was, no answer judged.
    QCOMPARE(nav.schermataAperta(), form.data());
    QVERIFY(form->isVisible());
    // (The offscreen platform activates no window by itself after a box.)
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(QApplication::focusWidget(), focus.data());
    if (answerBox)
        QCOMPARE(answerBox->toPlainText(), typed);
    QCOMPARE(m_session->modulo.ContaEsatti.valore(), esatti);
    QCOMPARE(m_session->modulo.ContaErrati.valore(), errati);
    QCOMPARE(m_player->cues.size(), cues);
    if (screen == QLatin1String("Form2")) {
        // The button held through the question goes up: nothing is dropped,
        // and the next drag works.
        releaseOver(tileBox(form), freePart(form));
        QVERIFY(!tile(form, 0)->isHidden());
        QVERIFY(slot(form, 0)->isHidden());
        drag(tile(form, 1), tileBox(form), freePart(form));
        QVERIFY(tile(form, 1)->isHidden());
    }
}

QWidget *TestQuestions::open(Navigatore &nav, const QString &screen)
{
    nav.avvia();
    QWidget *open = nav.schermataAperta();
    if (!QTest::qWaitForWindowActive(open) || screen == QLatin1String("FormAvvio"))
        return open;
    QTest::mouseClick(open->findChild<QAbstractButton *>("BottoneAvvio"), Qt::LeftButton);
    open = nav.schermataAperta();
    if (!QTest::qWaitForWindowActive(open) || screen == QLatin1String("FormMenu")) {
        if (auto *esci = open->findChild<QPushButton *>("Command1"))
            esci->setFocus();
        return open;
    }
    QTest::mouseClick(menuButtonOpening(open, screen), Qt::LeftButton);
    open = nav.schermataAperta();
    if (!QTest::qWaitForWindowActive(open))
        return nullptr;
    if (screen == QLatin1String("Form1")) {
        QTest::keyClicks(open->findChild<QTextEdit *>("Text1"), "4");
    } else if (screen == QLatin1String("Form2")) {
        pressAndHold(tile(open, 0));
        if (!dragOutline(open)->isVisible())
            return nullptr;
    } else if (screen == QLatin1String("Form5")) {
        auto *first = open->findChild<QWidget *>("Label3(0)");
        if (!first)
            return nullptr;
        QTest::mouseClick(first, Qt::LeftButton);
    } else if (screen == QLatin1String("Form7")) {
        auto *answerBox = open->findChild<QTextEdit *>("Text1");
        if (!answerBox)
            return nullptr;
        answerBox->setFocus();
        QTest::keyClicks(answerBox, "12");
    }
    return open;
}

void TestQuestions::askToLeave(QWidget *screen)
{
    const QString name = screen->objectName();
    if (name == QLatin1String("FormAvvio"))
        closeByWindowManager(screen);
    else if (auto *esci = screen->findChild<QAbstractButton *>(
                 name == QLatin1String("FormMenu") ? "Command1" : "BottoneEsci"))
        QTest::mouseClick(esci, Qt::LeftButton);
    else
        screen->findChild<QAction *>("mnuEsci")->trigger();
}

QTEST_MAIN(TestQuestions)
#include "test_questions.moc"
