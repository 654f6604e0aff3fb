// The answer box's caret: it stops blinking, shown, a few seconds after the
// last key or click, blinks again on the next, and the application's blinking
// period is back once the box has lost the focus.

#include "shell/answer_box.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

class TestAnswerBox : public QObject
{
    Q_OBJECT

private slots:
    void caretStopsBlinkingWhenIdle();
};

void TestAnswerBox::caretStopsBlinkingWhenIdle()
{
    QStyleHints *hints = QGuiApplication::styleHints();
    hints->setCursorFlashTime(1000);
    QWidget window;
    auto *box = new AnswerBox(QStringLiteral("Text1"), &window);
    auto *other = new AnswerBox(QStringLiteral("Text2"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(hints->cursorFlashTime(), 1000);

    QTRY_COMPARE_WITH_TIMEOUT(hints->cursorFlashTime(), 0, 7000);
    QTest::keyClick(box, Qt::Key_3);
    QCOMPARE(hints->cursorFlashTime(), 1000);
    QCOMPARE(box->toPlainText(), QStringLiteral("3"));

    QTRY_COMPARE_WITH_TIMEOUT(hints->cursorFlashTime(), 0, 7000);
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QCOMPARE(hints->cursorFlashTime(), 1000);

    QTRY_COMPARE_WITH_TIMEOUT(hints->cursorFlashTime(), 0, 7000);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(hints->cursorFlashTime(), 1000);

    // A screen closed while its caret is still.
    QTRY_COMPARE_WITH_TIMEOUT(hints->cursorFlashTime(), 0, 7000);
    delete other;
    QCOMPARE(hints->cursorFlashTime(), 1000);
}

QTEST_MAIN(TestAnswerBox)
#include "test_answer_box.moc"
