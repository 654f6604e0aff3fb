/*
 * Drives two tile screens, Form2 and Form4, with real mouse events and checks what a player sees:
 * dropping tiles on the box fills its slots, and a confirm button scores their sum against 10 or
 * 100. A test opens its screen through apri(), which queues the random draws first, so background
 * and digits are known in advance. Later presses that deal a new set need their own draws queued
 * before the click. Results are read back from the widgets by object name and from the fixture,
 * which holds the points, the sounds played and the queue; an empty queue shows that the scripted
 * draws were used up.
 */
#include "core/numero_testo.h"
#include "exercises/tiles/form_tessere.h"
#include "shell/screen_support.h"
#include "support/fixture.h"
#include "support/screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// The background drawn on purpose: index 1 to 18 of the colour table.
double coloreIndice(int index)
{
    // Turns the 1-based colour number into a draw with 18 outcomes. Colour 5 becomes outcome 4,
    // which is why the tests expect TabellaColori[4] after asking for colour 5.
    return ScriptedRandom::forIndex(index - 1, 18);
}

// The draws of a new set: a background, then one digit for each tile.
void pushSet(ScriptedRandom &random, int colore, const QList<int> &digits)
{
    // The order matters because the queue is consumed front to back: the background comes first,
    // then the digits for tiles 0 to 9. A full set is therefore 11 draws, and swapping the two
    // steps would shift the digits by one tile.
    random.push(coloreIndice(colore));
    for (int d : digits)
        random.pushIndex(d, 10);
}

// Only the name "Form4" selects Form4; other names give Form2. The objectName check in
// screenShowsTilesBoxAndButtons() confirms that the row got the screen it named.
FormTessere *nuovaSchermata(const QString &name, Contesto &contesto)
{
    if (name == QLatin1String("Form4"))
        return new Form4(contesto);
    return new Form2(contesto);
}

// Looks the tile up by its object name, index included, so tile 3 is "Label3(3)". A dropped tile
// is still found, as it is hidden and not removed.
QLabel *tessera(QWidget *form, int i)
{
    return form->findChild<QLabel *>(QStringLiteral("Label3(%1)").arg(i));
}

// Slots count from 0 at the left edge of the box. They exist before being filled, so a test has to
// look at isVisible() as well as the text to tell an empty slot from a used one.
QLabel *casella(QWidget *form, int i)
{
    return form->findChild<QLabel *>(QStringLiteral("Label4(%1)").arg(i));
}

QWidget *box(QWidget *form)
{
    return form->findChild<QWidget *>(QStringLiteral("Picture1"));
}

QWidget *sagoma(QWidget *form)
{
    return form->findChild<QWidget *>(QStringLiteral("SagomaTrascinamento"));
}

QAbstractButton *bottone(QWidget *form, const char *name)
{
    return form->findChild<QAbstractButton *>(QLatin1String(name));
}

// Returns the caption exactly as shown. The screen starts with "0", while points written after a
// press carry the leading space of a non-negative number, as in " 3", or a minus sign, as in "-2".
QString punti(QWidget *form)
{
    return form->findChild<QLabel *>(QStringLiteral("EtichettaEsatti"))->text();
}

// Mouse events here are sent to the QWindow, so their positions must be relative to the top-level
// widget and not to the tile or the box.
QPoint inFinestra(QWidget *widget, QPoint at)
{
    return widget->mapTo(widget->window(), at);
}

// A real press, a few moves with the button held and a release, sent to the
// window as the platform would: the window routes them to the grabbing tile.
void trascina(QWidget *sorgente, QWidget *bersaglio, QPoint nelBersaglio)
{
    // windowHandle() is null until the native window exists, so the form must already be open when
    // a drag starts.
    QWindow *finestra = sorgente->window()->windowHandle();
    const QPoint da = inFinestra(sorgente, sorgente->rect().center());
    // Both ends are worked out before the press, so nothing that moves or hides during the drag
    // can alter the path.
    const QPoint a = inFinestra(bersaglio, nelBersaglio);
    QTest::mousePress(finestra, Qt::LeftButton, {}, da);
    // The moves go in quarters of the way: for a distance of 100 pixels they land at 25, 50, 75
    // and 100. The last one is exactly the release point, so the pointer does not jump on release.
    for (int passo = 1; passo <= 4; ++passo)
        QTest::mouseMove(finestra, da + (a - da) * passo / 4);
    QTest::mouseRelease(finestra, Qt::LeftButton, {}, a);
}

// Aims at the centre of the target. For the box this suits the first drop only in an empty box;
// once slots are filled they may lie under the centre, and parteLibera() is the point to use.
void trascina(QWidget *sorgente, QWidget *bersaglio)
{
    trascina(sorgente, bersaglio, bersaglio->rect().center());
}

// A point of the box's free part, right of the filled slots.
QPoint parteLibera(QWidget *form)
{
    return {box(form)->width() - 5, box(form)->height() / 2};
}

} // namespace

// Tests share no state from one run to the next: each opens its own screen on a new fixture
// through apri(), and cleanup() discards that fixture afterwards.
class TestTessere : public ScreenTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this after each test function and, for a test with a _data slot, after each
    // row of its table, so a row cannot inherit points, sounds or draws from the row before.
    void cleanup();
    void screenShowsTilesBoxAndButtons_data();
    void screenShowsTilesBoxAndButtons();
    void dropsFillTheLeftmostFreeSlot();
    void outlineFollowsThePointerWhileTheTileStays();
    void secondQuickPressStillDrags();
    void dropsElsewhereChangeNothing_data();
    void dropsElsewhereChangeNothing();
    void fifthDropIsIgnored();
    void slotDraggedOntoTheBoxIsIgnored();
    void conferma_data();
    void conferma();
    void ricomincia();
    void pointsStopAtTheEndsOfTheirRange_data();
    void pointsStopAtTheEndsOfTheirRange();

private:
    // Opens the screen with a first set of tiles.
    FormTessere *apri(const QString &name, const QList<int> &digits, int colore = 3);

    // Holds the context the open form was built on, together with the scripted random source, the
    // sound recorder and the points. It is null between tests and filled by apri().
    std::unique_ptr<Fixture> m_f;
};

void TestTessere::initTestCase()
{
    // The base class has a setup of its own, which this override hides, so it has to be called
    // explicitly.
    ScreenTest::initTestCase();
    // Every drag asks for a mouse grab, which the offscreen platform declines;
    // it sends the events to the pressed widget all the same.
    static const QtMessageHandler precedente = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            // Drops just this one warning and hands everything else to the handler installed
            // before. The lambda can be used as a plain function pointer because it captures
            // nothing; precedente is static and so needs no capture.
            if (!message.contains(QLatin1String("does not support grabbing the mouse")))
                precedente(type, context, message);
        });
}

void TestTessere::cleanup()
{
    // The base cleanup runs while the fixture still exists, because the form was given a reference
    // to the fixture's context. Resetting first would leave that reference dangling during the
    // base cleanup.
    ScreenTest::cleanup();
    m_f.reset();
}

FormTessere *TestTessere::apri(const QString &name, const QList<int> &digits, int colore)
{
    // Replacing the fixture starts the points at 0 with no recorded sounds and an empty draw
    // queue.
    m_f = std::make_unique<Fixture>();
    FormTessere *form = nuovaSchermata(name, m_f->contesto);
    // The draws must be queued before the form opens, since opening is what deals the first set.
    // The default colour 3 shows up as TabellaColori[2] in the tests that check the background.
    pushSet(m_f->random, colore, digits);
    openAsFromMenu(form);
    return form;
}

void TestTessere::screenShowsTilesBoxAndButtons_data()
{
    // The two rows get the same digits and differ in the factor: digit 7 is captioned " 7" on
    // Form2 and " 70" on Form4. The set contains a 0 and two 3s, so zero and repeated digits are
    // covered too.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QRect>("instructionAt");
    QTest::addColumn<QPoint>("iconsAt");
    QTest::newRow("Form2, tiles 0 to 9")
        << "Form2" << QStringList{" 3", " 7", " 0", " 9", " 3", " 1", " 2", " 4", " 5", " 8"}
        << "trascina nella casella in basso i numeri per formare il 10"
        << rettangoloTwips(360, 4200, 5895, 735) << QPoint(daTwips(7920), daTwips(240));
    QTest::newRow("Form4, tiles 0 to 90")
        << "Form4"
        << QStringList{" 30", " 70", " 0", " 90", " 30", " 10", " 20", " 40", " 50", " 80"}
        << "trascina nella casella in basso i numeri per formare il 100"
        << rettangoloTwips(600, 4200, 5895, 735) << QPoint(daTwips(7920), daTwips(480));
}

void TestTessere::screenShowsTilesBoxAndButtons()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, captions);
    QFETCH(QString, instruction);
    QFETCH(QRect, instructionAt);
    QFETCH(QPoint, iconsAt);
    FormTessere *form = apri(screen, {3, 7, 0, 9, 3, 1, 2, 4, 5, 8}, 5);
    // Opening used exactly the 11 queued draws, one background and ten digits.
    QCOMPARE(m_f->random.remaining(), 0u);
    QCOMPARE(form->objectName(), screen);
    QCOMPARE(form->coloreSfondo(), TabellaColori[4]);
    QCOMPARE(punti(form), QStringLiteral("0"));
    QCOMPARE(form->findChild<QLabel *>("Label1")->text(), QStringLiteral("punti"));
    QCOMPARE(form->findChild<QWidget *>("ComandoIconaNo")->pos(), iconsAt);
    QVERIFY(form->findChild<QObject *>("mnuEsci"));

    for (int i = 0; i < 10; ++i) {
        QLabel *t = tessera(form, i);
        QCOMPARE(t->text(), captions[i]);
        QVERIFY(t->isVisible());
        // Tiles lie in two rows of five. Tile 7, for example, has column 7 % 5 = 2, so its left
        // edge is 600 + 2400 = 3000 twips and its top is 1680.
        QCOMPARE(t->geometry(),
                 rettangoloTwips(600 + 1200 * (i % 5), i < 5 ? 600 : 1680, 855, 735));
        QCOMPARE(t->font().pointSizeF(), 24.0);
        QVERIFY(t->font().bold());
        QCOMPARE(coloreSfondo(t), Bianco);
    }
    QCOMPARE(box(form)->geometry(), rettangoloTwips(1800, 3240, 3375, 735));
    QCOMPARE(coloreSfondo(box(form)), Bianco);
    for (int i = 0; i < 4; ++i) {
        QLabel *c = casella(form, i);
        QCOMPARE(c->parentWidget(), box(form));
        // Slots start every 840 twips but are 855 wide, so neighbours overlap by 15. The last one
        // starts at 2520 and ends at 3375, the full width of the box.
        QCOMPARE(c->geometry(), rettangoloTwips(840 * i, 0, 855, 735));
        QCOMPARE(c->text(), QString());
        QVERIFY(!c->isVisible());
        QCOMPARE(coloreSfondo(c), Colore(0xFF0000));
    }

    auto *label2 = form->findChild<QLabel *>("Label2");
    QCOMPARE(label2->text(), instruction);
    QCOMPARE(label2->geometry(), instructionAt);

    QAbstractButton *ricomincia = bottone(form, "Command3D1");
    QCOMPARE(ricomincia->text(), QStringLiteral("Ricomincia"));
    QCOMPARE(ricomincia->geometry(), rettangoloTwips(7320, 2400, 2025, 1095));
    QVERIFY(!ricomincia->icon().isNull());
    QAbstractButton *conferma = bottone(form, "SSCommand1");
    QCOMPARE(conferma->text(), QStringLiteral("Conferma"));
    QCOMPARE(conferma->geometry(), rettangoloTwips(7320, 3840, 2025, 1095));
    QVERIFY(!conferma->icon().isNull());
    QVERIFY(sagoma(form)->isHidden());
}

void TestTessere::dropsFillTheLeftmostFreeSlot()
{
    FormTessere *form = apri("Form2", {3, 7, 0, 9, 3, 1, 2, 4, 5, 8});
    // Where in the free part the tile lands does not matter.
    trascina(tessera(form, 3), box(form), parteLibera(form));
    // Two more drops at other corners of the free part. Slots fill in the order of the drops and
    // not of the tile numbers: tiles 3, 5 and 0 carry 9, 1 and 3, and that is the order expected
    // below.
    trascina(tessera(form, 5), box(form), {box(form)->width() - 2, 2});
    trascina(tessera(form, 0), box(form), {box(form)->width() - 20, box(form)->height() - 2});

    const QStringList attese{" 9", " 1", " 3"};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(casella(form, i)->isVisible());
        QCOMPARE(casella(form, i)->text(), attese[i]);
    }
    QVERIFY(!casella(form, 3)->isVisible());
    for (int i = 0; i < 10; ++i)
        QCOMPARE(tessera(form, i)->isVisible(), i != 0 && i != 3 && i != 5);
    // A drop scores nothing, plays nothing and leaves the faces as they were.
    QCOMPARE(punti(form), QStringLiteral("0"));
    QCOMPARE(m_f->modulo.ContaEsatti.value(), 0);
    QVERIFY(m_f->player.cues.empty());
    QVERIFY(form->findChild<QWidget *>("ComandoIconaNo")->isVisible());
    QVERIFY(form->findChild<QWidget *>("ComandoIconaSi")->isVisible());
    QCOMPARE(form->coloreSfondo(), TabellaColori[2]);
    QCOMPARE(m_f->random.remaining(), 0u);
}

void TestTessere::outlineFollowsThePointerWhileTheTileStays()
{
    FormTessere *form = apri("Form4", {3, 7, 0, 9, 3, 1, 2, 4, 5, 8});
    QLabel *t = tessera(form, 1);
    const QRect tile = t->geometry();
    QWindow *finestra = form->windowHandle();
    QWidget *outline = sagoma(form);
    // An off-centre grip point, so that an outline which snapped its corner or its centre to the
    // pointer would fail the position checks.
    const QPoint presa(10, 12);
    const QPoint da = inFinestra(t, presa);

    QTest::mousePress(finestra, Qt::LeftButton, {}, da);
    QVERIFY(outline->isVisible());
    QCOMPARE(outline->geometry(), QRect(inFinestra(t, {0, 0}), t->size()));

    const QPoint a = inFinestra(box(form), {150, 20});
    for (const QPoint at : {da + QPoint(7, 3), da + QPoint(60, 90), a}) {
        QTest::mouseMove(finestra, at);
        // The outline keeps the grip point under the pointer: its corner is the pointer position
        // less (10, 12), in window coordinates. The tile itself must not move or hide before the
        // release.
        QCOMPARE(outline->pos(), at - presa);
        QCOMPARE(outline->size(), t->size());
        QVERIFY(t->isVisible());
        QCOMPARE(t->geometry(), tile);
    }
    QTest::mouseRelease(finestra, Qt::LeftButton, {}, a);
    QVERIFY(outline->isHidden());
    // The outline lay under the pointer: the drop went through it to the box.
    QCOMPARE(casella(form, 0)->text(), QStringLiteral(" 70"));
    QVERIFY(!t->isVisible());

    // A plain click on a tile is a drag that ends where it began.
    QTest::mouseClick(finestra, Qt::LeftButton, {}, inFinestra(tessera(form, 2), {5, 5}));
    QVERIFY(outline->isHidden());
    QVERIFY(tessera(form, 2)->isVisible());
    QVERIFY(!casella(form, 1)->isVisible());
}

void TestTessere::secondQuickPressStillDrags()
{
    FormTessere *form = apri("Form2", {3, 7, 0, 9, 3, 1, 2, 4, 5, 8});
    QLabel *t = tessera(form, 6);
    // This first click makes the press that follows count as a double click. It is also a complete
    // drag onto the tile itself and so changes nothing.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, inFinestra(t, {9, 9}));

    // A press soon after a click on the same spot comes only as a double
    // click; QTest cannot hold the button after one, so it is sent here.
    const auto manda = [t](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        const QPoint globale = t->mapToGlobal(at);
        // Events sent straight to the tile need local, window and global positions that agree. A
        // move names no button as its cause and only reports the held one, while the release
        // reports no button as still held.
        QMouseEvent event(type, at, t->window()->mapFromGlobal(globale), globale,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QApplication::sendEvent(t, &event);
    };
    // The drop point is turned from window coordinates into the tile's own, because the tile, not
    // the window, receives these events. The result may lie far outside the tile's rectangle.
    const QPoint nelBox = t->mapFrom(form, inFinestra(box(form), parteLibera(form)));
    manda(QEvent::MouseButtonDblClick, {9, 9}, Qt::LeftButton);
    QVERIFY(sagoma(form)->isVisible());
    manda(QEvent::MouseMove, nelBox, Qt::LeftButton);
    manda(QEvent::MouseButtonRelease, nelBox, Qt::NoButton);

    QVERIFY(sagoma(form)->isHidden());
    QCOMPARE(casella(form, 0)->text(), QStringLiteral(" 2"));
    QVERIFY(!t->isVisible());
}

void TestTessere::dropsElsewhereChangeNothing_data()
{
    // Targets are object names. Tile 1 is the one dragged, so "Label3(1)" is a drop on itself, and
    // "Label4(0)" is the slot filled by the first drop of the test.
    QTest::addColumn<QString>("target");
    QTest::newRow("over another tile") << "Label3(7)";
    QTest::newRow("over the tile itself") << "Label3(1)";
    QTest::newRow("over a filled slot") << "Label4(0)";
    QTest::newRow("over the screen's background") << "area";
    QTest::newRow("over the instruction line") << "Label2";
    QTest::newRow("over Conferma") << "SSCommand1";
    QTest::newRow("over the points") << "EtichettaEsatti";
}

void TestTessere::dropsElsewhereChangeNothing()
{
    QFETCH(QString, target);
    FormTessere *form = apri("Form2", {3, 7, 0, 9, 3, 1, 2, 4, 5, 8});
    trascina(tessera(form, 0), box(form));
    QCOMPARE(casella(form, 0)->text(), QStringLiteral(" 3"));

    auto *bersaglio = form->findChild<QWidget *>(target);
    QVERIFY(bersaglio);
    // The background is looked at away from every control.
    const QPoint at = target == QLatin1String("area") ? QPoint(10, bersaglio->height() - 10)
                                                      : bersaglio->rect().center();
    trascina(tessera(form, 1), bersaglio, at);

    QVERIFY(tessera(form, 1)->isVisible());
    QCOMPARE(tessera(form, 1)->text(), QStringLiteral(" 7"));
    QCOMPARE(casella(form, 0)->text(), QStringLiteral(" 3"));
    QVERIFY(casella(form, 0)->isVisible());
    QVERIFY(!casella(form, 1)->isVisible());
    QVERIFY(sagoma(form)->isHidden());
    // Released over Conferma, the button is not pressed.
    QVERIFY(m_f->player.cues.empty());
    QCOMPARE(punti(form), QStringLiteral("0"));

    // The next drop on the box goes on from where the set was.
    trascina(tessera(form, 1), box(form), parteLibera(form));
    QCOMPARE(casella(form, 1)->text(), QStringLiteral(" 7"));
    QCOMPARE(m_f->random.remaining(), 0u);
}

void TestTessere::fifthDropIsIgnored()
{
    FormTessere *form = apri("Form2", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0});
    for (int i = 0; i < 4; ++i)
        trascina(tessera(form, i), box(form), parteLibera(form));
    // Tiles 0 to 3 carry the digits 1 to 4, so slot i must show i + 1.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(casella(form, i)->text(), QStringLiteral(" %1").arg(i + 1));

    // Four slots cover the whole box.
    for (const QPoint at : {QPoint(1, 1), box(form)->rect().center(), parteLibera(form)})
        trascina(tessera(form, 4), box(form), at);
    QVERIFY(tessera(form, 4)->isVisible());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(casella(form, i)->text(), QStringLiteral(" %1").arg(i + 1));

    // The four make 10.
    m_f->random.pushIndex(0, 4);
    pushSet(m_f->random, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::mouseClick(bottone(form, "SSCommand1"), Qt::LeftButton);
    // The points equal the number of filled slots. A fifth tile counted by mistake would bring the
    // sum to 15 and make it wrong.
    QCOMPARE(punti(form), QStringLiteral(" 4"));
    QCOMPARE(m_f->random.remaining(), 0u);
}

void TestTessere::slotDraggedOntoTheBoxIsIgnored()
{
    FormTessere *form = apri("Form2", {6, 4, 0, 9, 3, 1, 2, 4, 5, 8});
    trascina(tessera(form, 0), box(form), parteLibera(form));
    trascina(tessera(form, 1), box(form), parteLibera(form));

    // Dragged like a tile, with its outline.
    QWindow *finestra = form->windowHandle();
    QTest::mousePress(finestra, Qt::LeftButton, {}, inFinestra(casella(form, 0), {20, 20}));
    QVERIFY(sagoma(form)->isVisible());
    QCOMPARE(sagoma(form)->size(), casella(form, 0)->size());
    QTest::mouseMove(finestra, inFinestra(box(form), parteLibera(form)));
    QTest::mouseRelease(finestra, Qt::LeftButton, {}, inFinestra(box(form), parteLibera(form)));
    QVERIFY(sagoma(form)->isHidden());

    trascina(casella(form, 1), box(form), parteLibera(form));
    // Dragging a slot back onto a tile does not empty the slot or return its number.
    trascina(casella(form, 1), tessera(form, 5));

    QCOMPARE(casella(form, 0)->text(), QStringLiteral(" 6"));
    QCOMPARE(casella(form, 1)->text(), QStringLiteral(" 4"));
    QVERIFY(casella(form, 0)->isVisible());
    QVERIFY(casella(form, 1)->isVisible());
    QVERIFY(!casella(form, 2)->isVisible());

    // The sum tested is the sum on view.
    m_f->random.pushIndex(3, 4);
    pushSet(m_f->random, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::mouseClick(bottone(form, "SSCommand1"), Qt::LeftButton);
    QCOMPARE(m_f->modulo.Numero, 10);
    QCOMPARE(punti(form), QStringLiteral(" 2"));
    QCOMPARE(m_f->player.cues, std::vector<Cue>{Cue::Si4});
    QCOMPARE(m_f->random.remaining(), 0u);
}

void TestTessere::conferma_data()
{
    // The drops are tile indexes, not digits: {4, 1} on the common set means the second 3 and the
    // 7. The points are the number of tiles used, added for a right sum and taken off for a wrong
    // one, so a 0 tile also earns or costs a point.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QList<int>>("digits");
    QTest::addColumn<QList<int>>("drops");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("sum");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("caption");
    const QList<int> set{3, 7, 0, 9, 3, 1, 2, 4, 5, 8};
    QTest::newRow("3 + 7 + 0 earns 3 on Form2")
        << "Form2" << set << QList<int>{0, 1, 2} << true << 10 << 3 << " 3";
    QTest::newRow("30 + 70 earns 2 on Form4")
        << "Form4" << set << QList<int>{4, 1} << true << 100 << 2 << " 2";
    QTest::newRow("1 + 2 + 3 + 4 earns 4 on Form2")
        << "Form2" << set << QList<int>{5, 6, 0, 7} << true << 10 << 4 << " 4";
    QTest::newRow("9 + 8 costs 2 on Form2")
        << "Form2" << set << QList<int>{3, 9} << false << 17 << -2 << "-2";
    QTest::newRow("90 + 0 + 0 + 0 costs 4 on Form4")
        << "Form4" << QList<int>{9, 0, 0, 0, 3, 1, 2, 4, 5, 8} << QList<int>{0, 1, 2, 3} << false
        << 90 << -4 << "-4";
    QTest::newRow("3 + 7 on Form4 is 30 + 70 and right")
        << "Form4" << set << QList<int>{0, 1} << true << 100 << 2 << " 2";
    // The caption goes from "0" to " 0", which shows that the label is rewritten even though the
    // value stays the same.
    QTest::newRow("empty box: sad face, points unchanged")
        << "Form2" << set << QList<int>{} << false << 0 << 0 << " 0";
}

void TestTessere::conferma()
{
    QFETCH(QString, screen);
    QFETCH(QList<int>, digits);
    QFETCH(QList<int>, drops);
    QFETCH(bool, right);
    QFETCH(int, sum);
    QFETCH(int, points);
    QFETCH(QString, caption);
    FormTessere *form = apri(screen, digits);
    for (int i : drops)
        trascina(tessera(form, i), box(form), parteLibera(form));
    // Confirms that the last drop landed, so a failed drag is reported here and not as a puzzling
    // wrong sum.
    if (!drops.isEmpty())
        QVERIFY(casella(form, int(drops.size()) - 1)->isVisible());

    const QList<int> next{8, 8, 8, 8, 8, 8, 8, 8, 8, 2};
    // Only a right sum deals a new set, so draws are queued only for those rows. Draw 2 of 4
    // stands for the sound Si3 and colour 12 for TabellaColori[11], both checked below.
    if (right) {
        m_f->random.pushIndex(2, 4);
        pushSet(m_f->random, 12, next);
    }
    QTest::mouseClick(bottone(form, "SSCommand1"), Qt::LeftButton);

    QCOMPARE(m_f->random.remaining(), 0u);
    QCOMPARE(m_f->modulo.Numero, sum);
    QCOMPARE(m_f->modulo.ContaEsatti.value(), points);
    QCOMPARE(punti(form), caption);
    QCOMPARE(form->findChild<QWidget *>("ComandoIconaSi")->isVisible(), right);
    QCOMPARE(form->findChild<QWidget *>("ComandoIconaNo")->isVisible(), !right);
    // Form4 shows and adds ten times the drawn digit, so the expected captions are scaled the same
    // way.
    const int passo = screen == QLatin1String("Form4") ? 10 : 1;
    if (right) {
        // A new set: a new background, ten tiles in the row, the box empty.
        QCOMPARE(m_f->player.cues, std::vector<Cue>{Cue::Si3});
        QCOMPARE(form->coloreSfondo(), TabellaColori[11]);
        for (int i = 0; i < 10; ++i) {
            QVERIFY(tessera(form, i)->isVisible());
            QCOMPARE(tessera(form, i)->text(), NumeroInTesto(next[i] * passo));
        }
        for (int i = 0; i < 4; ++i)
            QVERIFY(!casella(form, i)->isVisible());
        return;
    }

    // The set stays as it was; a second "Conferma" costs the same again.
    QCOMPARE(m_f->player.cues, std::vector<Cue>{Cue::No});
    QCOMPARE(form->coloreSfondo(), TabellaColori[2]);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(tessera(form, i)->isVisible(), !drops.contains(i));
        QCOMPARE(tessera(form, i)->text(), NumeroInTesto(digits[i] * passo));
    }
    for (int i = 0; i < drops.size(); ++i)
        QCOMPARE(casella(form, i)->text(), NumeroInTesto(digits[drops[i]] * passo));
    QTest::mouseClick(bottone(form, "SSCommand1"), Qt::LeftButton);
    // With 9 + 8 the points go from -2 to -4; with the empty box they stay at 0. The dropped tiles
    // remain in their slots, so the second press tests the same sum.
    QCOMPARE(m_f->modulo.ContaEsatti.value(), 2 * points);
    QCOMPARE(punti(form), NumeroInTesto(2 * points));
    QCOMPARE(m_f->player.cues, (std::vector<Cue>{Cue::No, Cue::No}));
    QCOMPARE(m_f->random.remaining(), 0u);
}

void TestTessere::ricomincia()
{
    FormTessere *form = apri("Form4", {3, 7, 0, 9, 3, 1, 2, 4, 5, 8});
    trascina(tessera(form, 3), box(form), parteLibera(form));
    QTest::mouseClick(bottone(form, "SSCommand1"), Qt::LeftButton);
    // One tile, 90, is not 100, so the wrong sum costs 1 point.
    QCOMPARE(punti(form), QStringLiteral("-1"));

    // Restarting deals a set without choosing a sound, so no draw out of 4 is queued ahead of the
    // background.
    pushSet(m_f->random, 17, {1, 1, 1, 1, 1, 1, 1, 1, 1, 6});
    QTest::mouseClick(bottone(form, "Command3D1"), Qt::LeftButton);
    QCOMPARE(m_f->random.remaining(), 0u);
    // The 2 points for restarting come on top of the 1 already lost: -1 - 2 = -3.
    QCOMPARE(m_f->modulo.ContaEsatti.value(), -3);
    QCOMPARE(punti(form), QStringLiteral("-3"));
    QCOMPARE(form->coloreSfondo(), TabellaColori[16]);
    for (int i = 0; i < 10; ++i) {
        QVERIFY(tessera(form, i)->isVisible());
        QCOMPARE(tessera(form, i)->text(), i == 9 ? QStringLiteral(" 60") : QStringLiteral(" 10"));
    }
    for (int i = 0; i < 4; ++i)
        QVERIFY(!casella(form, i)->isVisible());
    // No sound, and the sad face of the wrong sum still shows.
    QCOMPARE(m_f->player.cues, std::vector<Cue>{Cue::No});
    QVERIFY(form->findChild<QWidget *>("ComandoIconaNo")->isVisible());
    QVERIFY(!form->findChild<QWidget *>("ComandoIconaSi")->isVisible());

    // At 0 points, and on an empty box, it costs 2 all the same.
    QVERIFY(m_f->modulo.ContaEsatti.add(3));
    pushSet(m_f->random, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 6});
    QTest::mouseClick(bottone(form, "Command3D1"), Qt::LeftButton);
    QCOMPARE(punti(form), QStringLiteral("-2"));
    QCOMPARE(m_f->modulo.ContaEsatti.value(), -2);
    QCOMPARE(m_f->player.cues.size(), 1u);
    QCOMPARE(m_f->random.remaining(), 0u);

    // The new set takes drops again from the first slot.
    trascina(tessera(form, 9), box(form), parteLibera(form));
    QCOMPARE(casella(form, 0)->text(), QStringLiteral(" 60"));
}

void TestTessere::pointsStopAtTheEndsOfTheirRange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("drops");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("newSet");
    QTest::addColumn<QString>("caption");
    // Tiles 3, 7, 0, 9, ...
    QTest::newRow("right sum of 3 at 32765")
        << 32765 << QList<int>{0, 1, 2} << "SSCommand1" << true << " 32765";
    QTest::newRow("right sum of 2 at 32765: reaches the top")
        << 32765 << QList<int>{0, 1} << "SSCommand1" << true << " 32767";
    QTest::newRow("wrong sum of 2 at -32767")
        << -32767 << QList<int>{0, 3} << "SSCommand1" << false << "-32767";
    QTest::newRow("Ricomincia at -32767")
        << -32767 << QList<int>{} << "Command3D1" << true << "-32767";
    // -32766 - 2 is exactly -32768, the lowest value allowed, so this change is accepted; from
    // -32767 the same cost would give -32769 and is refused.
    QTest::newRow("Ricomincia at -32766: reaches the bottom")
        << -32766 << QList<int>{} << "Command3D1" << true << "-32768";
}

void TestTessere::pointsStopAtTheEndsOfTheirRange()
{
    QFETCH(int, start);
    QFETCH(QList<int>, drops);
    QFETCH(QString, button);
    QFETCH(bool, newSet);
    QFETCH(QString, caption);
    FormTessere *form = apri("Form2", {3, 7, 0, 9, 3, 1, 2, 4, 5, 8});
    // The points begin at 0 on a new fixture, so adding the start value sets them to it.
    QVERIFY(m_f->modulo.ContaEsatti.add(start));
    for (int i : drops)
        trascina(tessera(form, i), box(form), parteLibera(form));

    const bool conferma = button == QLatin1String("SSCommand1");
    // Only a right confirmation draws a sound, and that draw comes before the set. Restarting
    // needs the 11 set draws alone, and a wrong sum needs none.
    if (conferma && newSet)
        m_f->random.pushIndex(0, 4);
    if (newSet)
        pushSet(m_f->random, 9, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    QTest::mouseClick(bottone(form, button.toLatin1().constData()), Qt::LeftButton);

    // The points stay where the range ends, and the screen goes on as usual.
    QCOMPARE(punti(form), caption);
    QCOMPARE(NumeroInTesto(m_f->modulo.ContaEsatti.value()), caption);
    QCOMPARE(m_f->random.remaining(), 0u);
    // Tile 0 was dropped in the wrong-sum row and stays hidden there. In the other rows a new set
    // is dealt even when the points could not change, so the tile is visible again.
    QCOMPARE(tessera(form, 0)->isVisible(), newSet);
    QCOMPARE(tessera(form, 9)->text(), newSet ? QStringLiteral(" 5") : QStringLiteral(" 8"));
    if (conferma)
        QCOMPARE(m_f->player.cues, std::vector<Cue>{newSet ? Cue::Si1 : Cue::No});
    else
        QVERIFY(m_f->player.cues.empty());
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestTessere)
#include "test_tessere.moc"
