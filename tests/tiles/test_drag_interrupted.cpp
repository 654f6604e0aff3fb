#include "exercises/tiles/form_tessere.h"
#include "support/fixture.h"
#include "support/input.h"
#include "support/screens.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

// A tile held while something takes the mouse away from the screen: a message
// box opening, or another window becoming the active one. The drag must end
// there, as a drop outside the box, so the box and the screen take clicks.
class TestDragInterrupted : public ScreenTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void messageBoxEndsTheDrag_data();
    void messageBoxEndsTheDrag();
    void losingTheActiveWindowEndsTheDrag();

private:
    // Opens Form2 as the menu does, on the digits 1 to 9 and 0.
    FormTessere *open();
    // The tile dropped in the box's free part.
    void dropInTheBox(int tile);

    FormTessere *m_form = nullptr;
};

void TestDragInterrupted::initTestCase()
{
    ScreenTest::initTestCase();
    ignoreGrabWarnings();
}

FormTessere *TestDragInterrupted::open()
{
    m_form = new Form2(fixture().contesto);
    fixture().random.pushIndex(2, 18);
    for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0})
        fixture().random.pushIndex(d, 10);
    openAsFromMenu(m_form);
    return m_form;
}

void TestDragInterrupted::dropInTheBox(int i)
{
    drag(tile(m_form, i), tileBox(m_form), freePart(m_form));
}

void TestDragInterrupted::messageBoxEndsTheDrag_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("caption");

    QTest::newRow("return question, No clicked") << "mnuEsci" << QMessageBox::No << "No";
    QTest::newRow("about box, OK clicked") << "MenuInformazioni" << QMessageBox::Ok << "OK";
}

void TestDragInterrupted::messageBoxEndsTheDrag()
{
    QFETCH(QString, entry);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, caption);
    open();

    pressAndHold(tile(m_form, 0));
    QVERIFY(dragOutline(m_form)->isVisible());

    // The box opens without waiting for its answer; it is answered with a
    // real click on its button.
    m_form->findChild<QAction *>(entry)->trigger();
    const QPointer<QMessageBox> box =
        qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    QVERIFY2(box, "no message box opened");
    QVERIFY(QTest::qWaitForWindowExposed(box));
    const bool outlineWhileOpen = dragOutline(m_form)->isVisible();
    QWidget *grabberWhileOpen = QWidget::mouseGrabber();
    QAbstractButton *button = box->button(answer);
    const QString shownCaption = button->text();
    QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(box, button->rect().center()));
    const bool closedByClick = !box || !box->isVisible();
    if (box)
        box->reject();

    QVERIFY(shownCaption.contains(caption, Qt::CaseInsensitive));
    QVERIFY2(closedByClick, "the message box ignored the click on its button");
    QVERIFY2(!outlineWhileOpen, "the drag outline stayed on view over the message box");
    QCOMPARE(grabberWhileOpen, nullptr);

    // The button still held goes up over the box: the drag is over, nothing is
    // dropped, and the next drag works at once.
    releaseOver(tileBox(m_form), freePart(m_form));
    QVERIFY(!dragOutline(m_form)->isVisible());
    QVERIFY(!tile(m_form, 0)->isHidden());
    QVERIFY(slot(m_form, 0)->isHidden());
    dropInTheBox(1);
    QVERIFY(tile(m_form, 1)->isHidden());
    QCOMPARE(slot(m_form, 0)->text(), QStringLiteral(" 2"));
    QVERIFY(!dragOutline(m_form)->isVisible());
}

void TestDragInterrupted::losingTheActiveWindowEndsTheDrag()
{
    open();
    pressAndHold(tile(m_form, 0));
    QVERIFY(dragOutline(m_form)->isVisible());

    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    QVERIFY2(!dragOutline(m_form)->isVisible(),
             "the drag outline stayed after the screen lost the mouse");
    QCOMPARE(QWidget::mouseGrabber(), nullptr);

    other.close();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    releaseOver(tileBox(m_form), freePart(m_form));
    QVERIFY(!tile(m_form, 0)->isHidden());
    QVERIFY(slot(m_form, 0)->isHidden());
    dropInTheBox(2);
    QCOMPARE(slot(m_form, 0)->text(), QStringLiteral(" 3"));
}

QTEST_MAIN(TestDragInterrupted)
#include "test_drag_interrupted.moc"
