#include "shell/form_esercizio.h"
#include "shell/impaginazione.h"
#include "support/fixture.h"
#include "support/screens.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

namespace {

// How the counter is moved to the value under test, from one step short of it.
enum class Step { WrongAnswer, RightAnswer, Restart, WrongPair };

} // namespace

Q_DECLARE_METATYPE(Step)

// A count as large as the counter can hold is shown whole, digits and sign,
// in a label that keeps its place and at least its drawn size.
class TestCounterLabels : public ScreenTest
{
    Q_OBJECT

private slots:
    void wholeValueShown_data();
    void wholeValueShown();
};

void TestCounterLabels::wholeValueShown_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("before");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("shown");
    // Design place and size in twips.
    QTest::addColumn<QRect>("design");

    const QRect wrong(8520, 2520, 855, 615);
    const QRect right1(8520, 1680, 975, 615);
    const QRect points5(8400, 2040, 975, 615);
    QTest::newRow("Form1 wrong 1000")
        << "Form1"
        << "EtichettaErrati" << 999 << Step::WrongAnswer << " 1000" << wrong;
    QTest::newRow("Form1 wrong 32767")
        << "Form1"
        << "EtichettaErrati" << 32766 << Step::WrongAnswer << " 32767" << wrong;
    QTest::newRow("Form3 right 32767")
        << "Form3"
        << "EtichettaEsatti" << 32766 << Step::RightAnswer << " 32767" << right1;
    QTest::newRow("Form2 points -32768")
        << "Form2"
        << "EtichettaEsatti" << -32766 << Step::Restart << "-32768" << right1;
    QTest::newRow("Form5 points -32768")
        << "Form5"
        << "EtichettaEsatti" << -32767 << Step::WrongPair << "-32768" << points5;
    QTest::newRow("Form5 points back to 9")
        << "Form5"
        << "EtichettaEsatti" << 10 << Step::WrongPair << " 9" << points5;
}

void TestCounterLabels::wholeValueShown()
{
    QFETCH(QString, screen);
    QFETCH(QString, label);
    QFETCH(int, before);
    QFETCH(Step, step);
    QFETCH(QString, shown);
    QFETCH(QRect, design);

    Fixture &f = fixture();
    // Every draw a third of the way: k = 3 on the drills, and boards that
    // are never looked at.
    for (int i = 0; i < 200; ++i)
        f.random.push(1.0 / 3);
    // More than any of the screens takes.
    f.random.allowLeftover();
    FormEsercizio *form = newExercise(screen, f.contesto);
    QVERIFY(form);
    openAsFromMenu(form);

    Contatore &counter =
        label == QLatin1String("EtichettaErrati") ? f.modulo.ContaErrati : f.modulo.ContaEsatti;
    QVERIFY(counter.aggiungi(before));

    switch (step) {
    case Step::WrongAnswer:
    case Step::RightAnswer: {
        auto *answer = form->findChild<QTextEdit *>(QStringLiteral("Text1"));
        // 70 is shown on Form3 and 7 on Form1: 30 is right on the first only.
        QTest::keyClicks(answer,
                         step == Step::RightAnswer ? QStringLiteral("30") : QStringLiteral("5"));
        QTest::keyClick(answer, Qt::Key_Return);
        break;
    }
    case Step::Restart:
        form->findChild<QAbstractButton *>(QStringLiteral("Command3D1"))->click();
        break;
    case Step::WrongPair: {
        // Box 0 with itself never makes 100: the grid holds no 50 with these
        // draws.
        auto *box = form->findChild<QLabel *>(QStringLiteral("Label3(0)"));
        QVERIFY(box->text() != QLatin1String(" 50"));
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(box, Qt::LeftButton);
        break;
    }
    }

    auto *shownIn = form->findChild<QLabel *>(label);
    QCOMPARE(shownIn->text(), shown);
    QCOMPARE(shownIn->pos(), rettangoloTwips(design.x(), design.y(), 0, 0).topLeft());
    const QSize least = rettangoloTwips(0, 0, design.width(), design.height()).size();
    QVERIFY(shownIn->width() >= least.width());
    QVERIFY(shownIn->height() >= least.height());

    // The text fits the label's inside, and the label its parent.
    const QFontMetrics metrics(shownIn->font());
    const QRect inside = shownIn->contentsRect();
    QVERIFY2(metrics.horizontalAdvance(shown) <= inside.width(),
             qPrintable(QStringLiteral("%1 px of text in %2 px")
                            .arg(metrics.horizontalAdvance(shown))
                            .arg(inside.width())));
    QVERIFY(metrics.height() <= inside.height());
    QVERIFY(shownIn->parentWidget()->rect().contains(shownIn->geometry()));
}

QTEST_MAIN(TestCounterLabels)
#include "test_counter_labels.moc"
