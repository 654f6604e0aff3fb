#include "exercises/drills/form_complemento.h"
#include "exercises/pair_grid/form_coppie.h"
#include "exercises/tiles/form_tessere.h"
#include "shell/impaginazione.h"
#include "support/fixture.h"
#include "support/screens.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// How the counter is moved to the value under test, from one step short of it.
enum class Passo { Sbagliata, Giusta, Ricomincia, CoppiaSbagliata };

} // namespace

Q_DECLARE_METATYPE(Passo)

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
    QTest::addColumn<Passo>("passo");
    QTest::addColumn<QString>("shown");
    // Design place and size in twips.
    QTest::addColumn<QRect>("design");

    const QRect errati(8520, 2520, 855, 615);
    const QRect esatti1(8520, 1680, 975, 615);
    const QRect punti5(8400, 2040, 975, 615);
    QTest::newRow("Form1 Errati 1000")
        << "Form1"
        << "EtichettaErrati" << 999 << Passo::Sbagliata << " 1000" << errati;
    QTest::newRow("Form1 Errati 32767")
        << "Form1"
        << "EtichettaErrati" << 32766 << Passo::Sbagliata << " 32767" << errati;
    QTest::newRow("Form3 Esatti 32767")
        << "Form3"
        << "EtichettaEsatti" << 32766 << Passo::Giusta << " 32767" << esatti1;
    QTest::newRow("Form2 punti -32768")
        << "Form2"
        << "EtichettaEsatti" << -32766 << Passo::Ricomincia << "-32768" << esatti1;
    QTest::newRow("Form5 punti -32768")
        << "Form5"
        << "EtichettaEsatti" << -32767 << Passo::CoppiaSbagliata << "-32768" << punti5;
    QTest::newRow("Form5 punti back to 9")
        << "Form5"
        << "EtichettaEsatti" << 10 << Passo::CoppiaSbagliata << " 9" << punti5;
}

void TestCounterLabels::wholeValueShown()
{
    QFETCH(QString, screen);
    QFETCH(QString, label);
    QFETCH(int, before);
    QFETCH(Passo, passo);
    QFETCH(QString, shown);
    QFETCH(QRect, design);

    Fixture f;
    // Every draw a third of the way: k = 3 on the drills, and boards that
    // are never looked at.
    for (int i = 0; i < 200; ++i)
        f.random.push(1.0 / 3);
    FormEsercizio *form = nullptr;
    if (screen == QLatin1String("Form1"))
        form = new Form1(f.contesto);
    else if (screen == QLatin1String("Form3"))
        form = new Form3(f.contesto);
    else if (screen == QLatin1String("Form2"))
        form = new Form2(f.contesto);
    else
        form = new Form5(f.contesto);
    openAsFromMenu(form);

    Contatore &contatore =
        label == QLatin1String("EtichettaErrati") ? f.modulo.ContaErrati : f.modulo.ContaEsatti;
    QVERIFY(contatore.aggiungi(before));

    switch (passo) {
    case Passo::Sbagliata:
    case Passo::Giusta: {
        auto *risposta = form->findChild<QTextEdit *>(QStringLiteral("Text1"));
        // 70 is shown on Form3 and 7 on Form1: 30 is right on the first only.
        QTest::keyClicks(risposta,
                         passo == Passo::Giusta ? QStringLiteral("30") : QStringLiteral("5"));
        QTest::keyClick(risposta, Qt::Key_Return);
        break;
    }
    case Passo::Ricomincia:
        form->findChild<QAbstractButton *>(QStringLiteral("Command3D1"))->click();
        break;
    case Passo::CoppiaSbagliata: {
        // Box 0 with itself never makes 100: the grid holds no 50 with these
        // draws.
        auto *casella = form->findChild<QLabel *>(QStringLiteral("Label3(0)"));
        QVERIFY(casella->text() != QLatin1String(" 50"));
        QTest::mouseClick(casella, Qt::LeftButton);
        QTest::mouseClick(casella, Qt::LeftButton);
        break;
    }
    }

    auto *etichetta = form->findChild<QLabel *>(label);
    QCOMPARE(etichetta->text(), shown);
    QCOMPARE(etichetta->pos(), rettangoloTwips(design.x(), design.y(), 0, 0).topLeft());
    const QSize minimo = rettangoloTwips(0, 0, design.width(), design.height()).size();
    QVERIFY(etichetta->width() >= minimo.width());
    QVERIFY(etichetta->height() >= minimo.height());

    // The text fits the label's inside, and the label its parent.
    const QFontMetrics metrics(etichetta->font());
    const QRect inside = etichetta->contentsRect();
    QVERIFY2(metrics.horizontalAdvance(shown) <= inside.width(),
             qPrintable(QStringLiteral("%1 px of text in %2 px")
                            .arg(metrics.horizontalAdvance(shown))
                            .arg(inside.width())));
    QVERIFY(metrics.height() <= inside.height());
    QVERIFY(etichetta->parentWidget()->rect().contains(etichetta->geometry()));
}

QTEST_MAIN(TestCounterLabels)
#include "test_counter_labels.moc"
