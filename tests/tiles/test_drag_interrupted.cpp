#include "exercises/tiles/form_tessere.h"
#include "support/fixture.h"
#include "support/screens.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

// A tile held while something takes the mouse away from the screen: a message
// box opening, or another window becoming the active one. The drag must end
// there, as a drop outside the box, so the box and the screen take clicks.
class TestDragInterrupted : public ScreenTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void messageBoxEndsTheDrag_data();
    void messageBoxEndsTheDrag();
    void losingTheActiveWindowEndsTheDrag();

private:
    FormTessere *apri();
    QLabel *tessera(int i) const;
    QLabel *casella(int i) const;
    QWidget *box() const;
    QWidget *sagoma() const;
    QPoint inFinestra(QWidget *widget, QPoint at) const;
    void premi(QWidget *widget);
    void rilascia(QWidget *widget);
    void trascinaNellaCasella(int tessera);

    std::unique_ptr<Fixture> m_f;
    FormTessere *m_form = nullptr;
};

void TestDragInterrupted::initTestCase()
{
    ScreenTest::initTestCase();
    static const QtMessageHandler precedente = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.contains(QLatin1String("does not support grabbing the mouse")))
                precedente(type, context, message);
        });
}

void TestDragInterrupted::cleanup()
{
    ScreenTest::cleanup();
    m_f.reset();
}

FormTessere *TestDragInterrupted::apri()
{
    m_f = std::make_unique<Fixture>();
    m_form = new Form2(m_f->contesto);
    m_f->random.pushIndex(2, 18);
    for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0})
        m_f->random.pushIndex(d, 10);
    openAsFromMenu(m_form);
    return m_form;
}

QLabel *TestDragInterrupted::tessera(int i) const
{
    return m_form->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i));
}

QLabel *TestDragInterrupted::casella(int i) const
{
    return m_form->findChild<QLabel *>(QStringLiteral("Label4(%1)").arg(i));
}

QWidget *TestDragInterrupted::box() const
{
    return m_form->findChild<QWidget *>(QStringLiteral("Picture1"));
}

QWidget *TestDragInterrupted::sagoma() const
{
    return m_form->findChild<QWidget *>(QStringLiteral("SagomaTrascinamento"));
}

QPoint TestDragInterrupted::inFinestra(QWidget *widget, QPoint at) const
{
    return widget->mapTo(m_form, at);
}

void TestDragInterrupted::premi(QWidget *widget)
{
    const QPoint at = inFinestra(widget, widget->rect().center());
    QTest::mousePress(m_form->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseMove(m_form->windowHandle(), at + QPoint(20, 30));
}

void TestDragInterrupted::rilascia(QWidget *widget)
{
    const QPoint at = inFinestra(widget, {widget->width() - 5, widget->height() / 2});
    QTest::mouseMove(m_form->windowHandle(), at);
    QTest::mouseRelease(m_form->windowHandle(), Qt::LeftButton, {}, at);
}

void TestDragInterrupted::trascinaNellaCasella(int i)
{
    premi(tessera(i));
    rilascia(box());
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
    apri();

    premi(tessera(0));
    QVERIFY(sagoma()->isVisible());

    // The box is answered with a real click on its button, from inside its own
    // event loop; a box that ignores the click is closed after a while so the
    // test can report it.
    bool outlineWhileOpen = true;
    QWidget *grabberWhileOpen = nullptr;
    bool closedByClick = false;
    QString shownCaption;
    auto *box = static_cast<QMessageBox *>(nullptr);
    QTimer::singleShot(0, this, [&] {
        box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        outlineWhileOpen = sagoma()->isVisible();
        grabberWhileOpen = QWidget::mouseGrabber();
        QAbstractButton *button = box->button(answer);
        shownCaption = button->text();
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(box, button->rect().center()));
        QTimer::singleShot(500, box, [&] {
            if (box->isVisible())
                box->reject();
        });
        closedByClick = !box->isVisible();
    });
    m_form->findChild<QAction *>(entry)->trigger();

    QVERIFY2(box, "no message box opened");
    QVERIFY(shownCaption.contains(caption, Qt::CaseInsensitive));
    QVERIFY2(closedByClick, "the message box ignored the click on its button");
    QVERIFY2(!outlineWhileOpen, "the drag outline stayed on view over the message box");
    QCOMPARE(grabberWhileOpen, nullptr);

    // The button still held goes up over the box: the drag is over, nothing is
    // dropped, and the next drag works at once.
    rilascia(this->box());
    QVERIFY(!sagoma()->isVisible());
    QVERIFY(!tessera(0)->isHidden());
    QVERIFY(casella(0)->isHidden());
    trascinaNellaCasella(1);
    QVERIFY(tessera(1)->isHidden());
    QCOMPARE(casella(0)->text(), QStringLiteral(" 2"));
    QVERIFY(!sagoma()->isVisible());
}

void TestDragInterrupted::losingTheActiveWindowEndsTheDrag()
{
    apri();
    premi(tessera(0));
    QVERIFY(sagoma()->isVisible());

    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    QVERIFY2(!sagoma()->isVisible(), "the drag outline stayed after the screen lost the mouse");
    QCOMPARE(QWidget::mouseGrabber(), nullptr);

    other.close();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    rilascia(box());
    QVERIFY(!tessera(0)->isHidden());
    QVERIFY(casella(0)->isHidden());
    trascinaNellaCasella(2);
    QCOMPARE(casella(0)->text(), QStringLiteral(" 3"));
}

QTEST_MAIN(TestDragInterrupted)
#include "test_drag_interrupted.moc"
