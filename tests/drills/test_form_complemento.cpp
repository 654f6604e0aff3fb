/*
 * Drives the screens Form1 (complements to 10) and Form3 (complements to 100) by keyboard and
 * checks what the user sees and hears. Each test gets a fixture whose scripted random source fixes
 * the colour and the hidden number k, opens a screen through open(), types into Text1 and presses
 * Enter. It then compares labels, icons, background, shared counters and recorded cues. Random
 * values must be queued before the action that draws them, in the order the screen takes them:
 * colour and k for a first question, cue, colour and k after a right answer.
 */
#include "exercises/drills/form_complemento.h"
#include "shell/impaginazione.h"
#include "support/fixture.h"
#include "support/input.h"
#include "support/screens.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

class TestFormComplemento : public ScreenTest
{
    Q_OBJECT

private slots:
    void firstQuestion_data();
    void firstQuestion();
    void answer_data();
    void answer();
    void counterAtTheEndOfItsRange_data();
    void counterAtTheEndOfItsRange();
    void otherKeysOnlyType();

private:
    // Opens the screen as the menu does; the first question hides k.
    FormComplemento *open(Fixture &f, const QString &screen, int k);
};

FormComplemento *TestFormComplemento::open(Fixture &f, const QString &screen, int k)
{
    // Queued before the form exists, so the values are ready whichever opening step draws them.
    // Index 4 of 18 picks the background colour, index k of 11 gives a k from 0 to 10. Form1 then
    // shows 10 - k and Form3 shows 10 * (10 - k): k = 3 gives 7 and 70.
    f.random.push({ScriptedRandom::forIndex(4, 18), ScriptedRandom::forIndex(k, 11)});
    // The cast gives null if the screen name leads to another class of form, so callers must pass
    // the name of a complement screen.
    auto *form = qobject_cast<FormComplemento *>(newExercise(screen, f.contesto));
    openAsFromMenu(form);
    return form;
}

void TestFormComplemento::firstQuestion_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("question");
    QTest::newRow("Form1, k = 3") << "Form1" << 3 << " 7 + ____ = 10";
    // The two ends of k matter most: 0 shows the full total, so the answer is 0, and 10 shows 0,
    // so the answer is the total itself.
    QTest::newRow("Form1, k = 0 shows 10") << "Form1" << 0 << " 10 + ____ = 10";
    QTest::newRow("Form1, k = 10 shows 0") << "Form1" << 10 << " 0 + ____ = 10";
    QTest::newRow("Form3, k = 3") << "Form3" << 3 << " 70 + ____ = 100";
    QTest::newRow("Form3, k = 0 shows 100") << "Form3" << 0 << " 100 + ____ = 100";
    QTest::newRow("Form3, k = 10 shows 0") << "Form3" << 10 << " 0 + ____ = 100";
}

void TestFormComplemento::firstQuestion()
{
    QFETCH(QString, screen);
    QFETCH(int, k);
    QFETCH(QString, question);
    Fixture &f = fixture();
    FormComplemento *form = open(f, screen, k);

    QCOMPARE(form->findChild<QLabel *>("Label3")->text(), question);
    QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[4]);
    auto *text1 = form->findChild<QTextEdit *>("Text1");
    QVERIFY(text1->toPlainText().isEmpty());
    // The user can type at once, without clicking into the field first.
    QCOMPARE(QApplication::focusWidget(), text1);
    QCOMPARE(form->findChild<QLabel *>("EtichettaEsatti")->text(), QStringLiteral("0"));
    QCOMPARE(form->findChild<QLabel *>("EtichettaErrati")->text(), QStringLiteral("0"));
    // Before any answer the sad face is on top.
    auto *iconaNo = form->findChild<QLabel *>("ComandoIconaNo");
    QVERIFY(iconaNo->isVisible());
    // Being visible does not prove the icon can be seen, since another widget may cover it.
    // childAt() returns the topmost visible child at a point in the parent's coordinates, the same
    // coordinates geometry() uses.
    QCOMPARE(iconaNo->parentWidget()->childAt(iconaNo->geometry().center()), iconaNo);
}

void TestFormComplemento::answer_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<EnterKey>("enterKey");
    // Left arrow first: Enter lands inside the typed number.
    QTest::addColumn<bool>("caretInside");
    QTest::addColumn<bool>("right");

    // Row names give the screen, the number shown and the text typed. With k = 3 Form1 shows 7 and
    // wants 3; the same k on Form3 shows 70 and wants 30.
    QTest::newRow("Form1 7: 3") << "Form1" << 3 << "3" << EnterKey::Plain << false << true;
    QTest::newRow("Form1 7: 4") << "Form1" << 3 << "4" << EnterKey::Plain << false << false;
    QTest::newRow("Form1 7: empty reads 0")
        << "Form1" << 3 << "" << EnterKey::Plain << false << false;
    QTest::newRow("Form1 10: empty reads 0")
        << "Form1" << 0 << "" << EnterKey::Plain << false << true;
    QTest::newRow("Form1 10: 0") << "Form1" << 0 << "0" << EnterKey::Plain << false << true;
    QTest::newRow("Form1 10: 00") << "Form1" << 0 << "00" << EnterKey::Plain << false << true;
    QTest::newRow("Form1 10: letters read 0")
        << "Form1" << 0 << "abc" << EnterKey::Plain << false << true;
    QTest::newRow("Form1 7: letters") << "Form1" << 3 << "abc" << EnterKey::Plain << false << false;
    QTest::newRow("Form1 3: 7a") << "Form1" << 7 << "7a" << EnterKey::Plain << false << true;
    // Blanks are skipped even between digits, so " 1 0" reads as 10, the answer when 0 is shown.
    QTest::newRow("Form1 0: blank inside 1 0")
        << "Form1" << 10 << " 1 0" << EnterKey::Plain << false << true;
    QTest::newRow("Form1 7: 3.0") << "Form1" << 3 << "3.0" << EnterKey::Plain << false << true;
    // Only the point is a decimal separator. A comma ends the number, so 3,5 counts as 3 and is
    // right, while 3.5 in the next row keeps its fraction and is wrong.
    QTest::newRow("Form1 7: 3,5 reads 3")
        << "Form1" << 3 << "3,5" << EnterKey::Plain << false << true;
    QTest::newRow("Form1 7: 3.5") << "Form1" << 3 << "3.5" << EnterKey::Plain << false << false;
    QTest::newRow("Form1 7: -3") << "Form1" << 3 << "-3" << EnterKey::Plain << false << false;
    QTest::newRow("Form1 7: keypad Enter")
        << "Form1" << 3 << "3" << EnterKey::Keypad << false << true;
    QTest::newRow("Form1 7: Shift+Enter")
        << "Form1" << 3 << "3" << EnterKey::Shift << false << true;
    QTest::newRow("Form1 7: Ctrl+Enter") << "Form1" << 3 << "3" << EnterKey::Ctrl << false << true;
    QTest::newRow("Form1 7: held Enter") << "Form1" << 3 << "3" << EnterKey::Held << false << true;
    // The line break goes in before the caret's digit and ends the number.
    QTest::newRow("Form1 3: Enter inside 73 reads 7")
        << "Form1" << 7 << "73" << EnterKey::Plain << true << true;
    QTest::newRow("Form1 7: Enter inside 37 reads 3")
        << "Form1" << 3 << "37" << EnterKey::Plain << true << true;
    QTest::newRow("Form3 70: 30") << "Form3" << 3 << "30" << EnterKey::Plain << false << true;
    QTest::newRow("Form3 70: 30.0") << "Form3" << 3 << "30.0" << EnterKey::Plain << false << true;
    // Form3 wants the full value, not the number of tens: 3 is wrong where 30 is right.
    QTest::newRow("Form3 70: 3") << "Form3" << 3 << "3" << EnterKey::Plain << false << false;
    QTest::newRow("Form3 70: 35") << "Form3" << 3 << "35" << EnterKey::Plain << false << false;
    QTest::newRow("Form3 70: 300") << "Form3" << 3 << "300" << EnterKey::Plain << false << false;
    QTest::newRow("Form3 70: -30") << "Form3" << 3 << "-30" << EnterKey::Plain << false << false;
    QTest::newRow("Form3 100: empty") << "Form3" << 0 << "" << EnterKey::Plain << false << true;
    QTest::newRow("Form3 0: 100") << "Form3" << 10 << "100" << EnterKey::Plain << false << true;
}

void TestFormComplemento::answer()
{
    QFETCH(QString, screen);
    QFETCH(int, k);
    QFETCH(QString, typed);
    QFETCH(EnterKey, enterKey);
    QFETCH(bool, caretInside);
    QFETCH(bool, right);

    Fixture &f = fixture();
    FormComplemento *form = open(f, screen, k);
    auto *text1 = form->findChild<QTextEdit *>("Text1");
    auto *label3 = form->findChild<QLabel *>("Label3");
    // Kept as a copy, because the label's text changes after a right answer and a wrong one must
    // leave it as it was.
    const QString question = label3->text();
    // A right answer draws the cue, then the next question's colour and k.
    if (right)
        f.random.push({0.0, ScriptedRandom::forIndex(9, 18), ScriptedRandom::forIndex(5, 11)});

    QTest::keyClicks(text1, typed);
    // The caret moves from the end to just before the last digit, so Enter turns 73 into 7, a line
    // break and 3.
    if (caretInside)
        QTest::keyClick(text1, Qt::Key_Left);
    if (enterKey == EnterKey::Held) {
        // Each repeat puts in a line break; only the real release tests.
        holdEnter(text1);
        QCOMPARE(text1->toPlainText().count(QLatin1Char('\n')), 4);
        // No cue so far means the text has not been judged, although line breaks are already in
        // it.
        QCOMPARE(f.player.cues.size(), 0u);
        releaseEnter(text1);
    } else {
        pressEnter(text1, enterKey);
    }

    auto *esatti = form->findChild<QLabel *>("EtichettaEsatti");
    auto *errati = form->findChild<QLabel *>("EtichettaErrati");
    QCOMPARE(form->findChild<QLabel *>("ComandoIconaSi")->isVisible(), right);
    QCOMPARE(form->findChild<QLabel *>("ComandoIconaNo")->isVisible(), !right);
    // Exactly one counter moves, by one, also after a held Enter with its several line breaks.
    QCOMPARE(f.modulo.ContaEsatti.valore(), right ? 1 : 0);
    QCOMPARE(f.modulo.ContaErrati.valore(), right ? 0 : 1);
    // A counter's label opens as a bare "0" and gets a leading blank once a number is written into
    // it, so the side that did not count still shows its opening text.
    QCOMPARE(esatti->text(), right ? QStringLiteral(" 1") : QStringLiteral("0"));
    QCOMPARE(errati->text(), right ? QStringLiteral("0") : QStringLiteral(" 1"));
    // The field must be emptied, line break included, or the next answer would be typed behind the
    // old one.
    QVERIFY(text1->toPlainText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), text1);
    QCOMPARE(f.player.cues.size(), 1u);
    if (right) {
        QCOMPARE(f.player.cues.front(), Cue::Si1);
        // The queued k of 5 gives 10 - 5 = 5 on Form1 and 50 on Form3, and colour 9 replaces
        // colour 4. This proves the new question came from the second set of draws.
        QCOMPARE(label3->text(), screen == u"Form1" ? QStringLiteral(" 5 + ____ = 10")
                                                    : QStringLiteral(" 50 + ____ = 100"));
        QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[9]);
    } else {
        QCOMPARE(f.player.cues.front(), Cue::No);
        // A wrong answer keeps both question and colour, and no random values were queued for it.
        QCOMPARE(label3->text(), question);
        QCOMPARE(backgroundColour(form->centralWidget()), TabellaColori[4]);
        // The same question still takes its answer.
        f.random.push({0.0, ScriptedRandom::forIndex(9, 18), ScriptedRandom::forIndex(5, 11)});
        // The right answer is k on Form1 and ten times k on Form3, so k = 3 is typed as 3 or 30.
        QTest::keyClicks(text1, QString::number(k * (screen == u"Form1" ? 1 : 10)));
        QTest::keyClick(text1, Qt::Key_Return);
        QCOMPARE(f.modulo.ContaEsatti.valore(), 1);
    }
}

void TestFormComplemento::counterAtTheEndOfItsRange_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("right answers at 32767") << true;
    QTest::newRow("wrong answers at 32767") << false;
}

void TestFormComplemento::counterAtTheEndOfItsRange()
{
    QFETCH(bool, right);
    Fixture &f = fixture();
    FormComplemento *form = open(f, QStringLiteral("Form1"), 3);
    Contatore &counter = right ? f.modulo.ContaEsatti : f.modulo.ContaErrati;
    // A single step from 0 to the top is accepted, so the next answer of this kind would go past
    // the range.
    QVERIFY(counter.aggiungi(32767));
    if (right)
        f.random.push({0.0, ScriptedRandom::forIndex(9, 18), ScriptedRandom::forIndex(3, 11)});

    auto *text1 = form->findChild<QTextEdit *>("Text1");
    // With k = 3 the screen shows 7, so 3 is right and 4 is wrong.
    QTest::keyClicks(text1, right ? "3" : "4");
    QTest::keyClick(text1, Qt::Key_Return);

    // The counter stays at the top instead of wrapping; the answer is still
    // judged, heard and, when right, followed by a new question.
    QCOMPARE(counter.valore(), 32767);
    const char *label = right ? "EtichettaEsatti" : "EtichettaErrati";
    // The label is still written when the count is refused: it shows the unchanged 32767 with the
    // usual leading blank, not the "0" it opened with.
    QCOMPARE(form->findChild<QLabel *>(label)->text(), QStringLiteral(" 32767"));
    QCOMPARE(form->findChild<QLabel *>("ComandoIconaSi")->isVisible(), right);
    QCOMPARE(f.player.cues.size(), 1u);
    QVERIFY(text1->toPlainText().isEmpty());
}

void TestFormComplemento::otherKeysOnlyType()
{
    Fixture &f = fixture();
    FormComplemento *form = open(f, QStringLiteral("Form1"), 3);
    auto *text1 = form->findChild<QTextEdit *>("Text1");
    QTest::keyClicks(text1, "12");
    QTest::keyClick(text1, Qt::Key_Backspace);
    QTest::keyClick(text1, Qt::Key_Space);
    QTest::keyClick(text1, Qt::Key_Escape);
    // Backspace turns 12 into 1, Space adds a blank and Escape changes nothing. No key but Enter
    // may judge the text, so there is no cue and no wrong answer counted.
    QCOMPARE(text1->toPlainText(), QStringLiteral("1 "));
    QCOMPARE(f.player.cues.size(), 0u);
    QCOMPARE(f.modulo.ContaErrati.valore(), 0);
}

// These tests need real widgets, focus and key events, so they run under a full application
// object, unlike the counter tests.
QTEST_MAIN(TestFormComplemento)
#include "test_form_complemento.moc"
