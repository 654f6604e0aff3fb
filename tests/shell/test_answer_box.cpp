// The answer box's caret: it stops blinking, shown, a few seconds after the
// last key or click, blinks again on the next, and the application's blinking
// period is back once the box has lost the focus. A key shows it at once.

#include "shell/controls/answer_box.h"

#include <QGuiApplication>
#include <QImage>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

class TestAnswerBox : public QObject
{
    Q_OBJECT

private slots:
    void caretStopsBlinkingWhenIdle();
    void keyShowsCaret();
};

namespace {

// Whether the caret is drawn: dark pixels where it stands in the empty box.
bool caretShown(AnswerBox *box)
{
    const QRect at = box->cursorRect().translated(box->viewport()->mapTo(box, QPoint()));
    const QImage image = box->grab().toImage();
    for (int y = at.top(); y <= at.bottom(); ++y) {
        for (int x = at.left() - 1; x <= at.right() + 1; ++x) {
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

} // namespace

// A key caught while the caret is out of its blink shows it at once, as in a
// line edit, even one that changes nothing in the box (Shift here).
void TestAnswerBox::keyShowsCaret()
{
    QGuiApplication::styleHints()->setCursorFlashTime(1000);
    QWidget window;
    window.resize(200, 100);
    auto *box = new AnswerBox(QStringLiteral("Text1"), &window);
    box->setGeometry(10, 10, 120, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTRY_VERIFY(caretShown(box));

    QTRY_VERIFY_WITH_TIMEOUT(!caretShown(box), 2000);
    QTest::keyClick(box, Qt::Key_Shift);
    QVERIFY(caretShown(box));
}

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
