#include "core/feedback/colori.h"
#include "shell/controls/focus_mark.h"
#include "shell/controls/status_announcer.h"
#include "shell/form_esercizio.h"
#include "shell/impaginazione.h"
#include "shell/messaggi.h"
#include "shell/navigatore.h"
#include "support/fixture.h"
#include "support/message_box_answer.h"
#include "support/screens.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QRegion>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

// The ways the pupil's keyboard reaches the answer box with an Enter it did
// not press there.
enum class Route { InformazioniByKeyboard, NoToCloseByKeyboard, AzzeraByKeyboard, OpenedWithEnter };

QWidget *focused()
{
    return QApplication::focusWidget();
}

QString accessibleName(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// Contrast ratio of two colours, as the web's accessibility guidelines define it.
double contrast(Colore a, Colore b)
{
    const auto luminance = [](Colore c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel((c >> 16) & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF)
               + 0.0722 * channel(c & 0xFF);
    };
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// The pieces of a focus mark's sides in a picture, each the four pixels
// across it: two of black outside two of white, with no black beyond, along
// at least MinRun pixels. Glyphs and one-pixel borders make no such piece.
QList<QRect> markBands(const QImage &picture)
{
    constexpr int MinRun = 12;
    const QImage shot = picture.convertToFormat(QImage::Format_RGB32);
    const auto colour = [&](int x, int y) {
        return shot.rect().contains(x, y) ? shot.pixel(x, y) & 0xFFFFFF : 0x808080u;
    };
    // Whether the four pixels from (x, y) a step (dx, dy) apart, and the one
    // before them, cross a side from outside in.
    const auto across = [&](int x, int y, int dx, int dy) {
        return colour(x - dx, y - dy) != 0x000000 && colour(x, y) == 0x000000
               && colour(x + dx, y + dy) == 0x000000 && colour(x + 2 * dx, y + 2 * dy) == 0xFFFFFF
               && colour(x + 3 * dx, y + 3 * dy) == 0xFFFFFF;
    };
    QList<QRect> bands;
    // Along each row (or column), the runs of a side whose outside lies
    // opposite `inward`.
    const auto scan = [&](bool rows, QPoint inward) {
        const QPoint along = rows ? QPoint(1, 0) : QPoint(0, 1);
        const int lines = rows ? shot.height() : shot.width();
        const int length = rows ? shot.width() : shot.height();
        for (int line = 0; line < lines; ++line) {
            int run = 0;
            for (int i = 0; i <= length; ++i) {
                const QPoint p = rows ? QPoint(i, line) : QPoint(line, i);
                if (i < length && across(p.x(), p.y(), inward.x(), inward.y())) {
                    ++run;
                    continue;
                }
                if (run >= MinRun) {
                    const QPoint a = p - along * run;
                    const QPoint b = p - along + inward * 3;
                    bands << QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                   QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
                }
                run = 0;
            }
        }
    };
    scan(true, QPoint(0, 1));   // top sides
    scan(true, QPoint(0, -1));  // bottom sides
    scan(false, QPoint(1, 0));  // left sides
    scan(false, QPoint(-1, 0)); // right sides
    return bands;
}

// The bands the mark draws on the screen: those that go when it is hidden. A
// letter's stroke, black on white, can look like a band where text is drawn
// without smoothing (Windows' own text, under Wine).
QList<QRect> bandsOfTheMark(QWidget *form, FocusMark *mark)
{
    const QList<QRect> drawn = markBands(form->grab().toImage());
    const bool shown = mark->isVisible();
    mark->hide();
    const QList<QRect> without = markBands(form->grab().toImage());
    mark->setVisible(shown);
    QList<QRect> bands;
    for (const QRect &band : drawn) {
        if (!without.contains(band))
            bands << band;
    }
    return bands;
}

} // namespace

Q_DECLARE_METATYPE(Route)

// The frame every exercise screen shares, tried once on "Componi il 10 (1)".
class TestFormEsercizio : public ScreenTest
{
    Q_OBJECT

private slots:
    void menuBarEntries();
    void resetKeepsQuestionIconAndColour();
    void aboutBoxStartsNoNewQuestion();
    void noToReturnChangesNothing();
    void yesToReturnShowsMenuAndReopeningStartsAfresh();
    void strayEnterReleaseAnswersNothing_data();
    void strayEnterReleaseAnswersNothing();
    void closeRequestAsksToReturn_data();
    void closeRequestAsksToReturn();
    void screenReaderHearsNamesAndOutcomes();
    void f10OpensTheMenuBar();
    void focusMarkStandsOutOnEveryBackground();
    void focusMarkOnlyAroundTheFocus_data();
    void focusMarkOnlyAroundTheFocus();

private:
    // Title, menu, then "Componi il 10 (1)" with 7 shown (k = 3).
    FormEsercizio *openForm1(Fixture &f, Navigatore &nav);
    // One right and one wrong answer.
    void answerTwice(Fixture &f, FormEsercizio *form);
    // The focus mark's bands in a picture of the screen lie around `control`
    // and nowhere else.
    void verifyMarkedAlone(FormEsercizio *form, QWidget *control);
};

FormEsercizio *TestFormEsercizio::openForm1(Fixture &f, Navigatore &nav)
{
    f.random.push({ScriptedRandom::forIndex(0, 18), ScriptedRandom::forIndex(1, 18)});
    nav.avvia();
    QTest::mouseClick(nav.schermataAperta()->findChild<QAbstractButton *>("BottoneAvvio"),
                      Qt::LeftButton);
    pushOpening(f.random, QStringLiteral("Form1"), 3);
    QTest::mouseClick(menuButtonOpening(nav.schermataAperta(), QStringLiteral("Form1")),
                      Qt::LeftButton);
    auto *form = qobject_cast<FormEsercizio *>(nav.schermataAperta());
    if (form && !QTest::qWaitForWindowActive(form))
        qWarning("the screen did not become active");
    return form;
}

void TestFormEsercizio::answerTwice(Fixture &f, FormEsercizio *form)
{
    auto *text1 = form->findChild<QTextEdit *>("Text1");
    f.random.push({0.0, ScriptedRandom::forIndex(5, 18), ScriptedRandom::forIndex(3, 11)});
    QTest::keyClicks(text1, "3");
    QTest::keyClick(text1, Qt::Key_Return);
    QTest::keyClicks(text1, "9");
    QTest::keyClick(text1, Qt::Key_Return);
    QCOMPARE(f.modulo.ContaEsatti.valore(), 1);
    QCOMPARE(f.modulo.ContaErrati.valore(), 1);
}

void TestFormEsercizio::menuBarEntries()
{
    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    FormEsercizio *form = openForm1(f, nav);
    QVERIFY(form);
    QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!form->windowIcon().isNull());

    QStringList captions;
    for (QAction *entry : form->menuBar()->actions())
        captions << entry->text();
    QCOMPARE(captions, (QStringList{QStringLiteral("Azzera conteggio          "),
                                    QStringLiteral("Informazioni")}));
    // The blanks widen the entry beyond the padding an entry without them has.
    const QMenuBar *bar = form->menuBar();
    const auto padding = [bar](const char *name, const QString &text) {
        return bar->actionGeometry(bar->findChild<QAction *>(name)).width()
               - bar->fontMetrics().horizontalAdvance(text);
    };
    QVERIFY(padding("MenuAzzera", QStringLiteral("Azzera conteggio"))
            >= padding("MenuInformazioni", QStringLiteral("Informazioni"))
                   + 10 * bar->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    QVERIFY(!form->findChild<QAction *>("mnuEsci"));
    auto *esci = form->findChild<QAbstractButton *>("BottoneEsci");
    QCOMPARE(esci->text(), QStringLiteral("Esci"));
    // Esci follows the answer box in the tab order.
    auto *text1 = form->findChild<QTextEdit *>("Text1");
    QCOMPARE(QApplication::focusWidget(), text1);
    QTest::keyClick(text1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), esci);
    QCOMPARE(form->findChild<QLabel *>("Label1")->text(), QStringLiteral("Esatti"));
    QCOMPARE(form->findChild<QLabel *>("Label2")->text(), QStringLiteral("Errati"));
}

void TestFormEsercizio::resetKeepsQuestionIconAndColour()
{
    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    FormEsercizio *form = openForm1(f, nav);
    answerTwice(f, form);
    const QString question = form->findChild<QLabel *>("Label3")->text();
    const Colore colour = backgroundColour(form->centralWidget());

    clickMenuEntry(form, "MenuAzzera");
    QCOMPARE(f.modulo.ContaEsatti.valore(), 0);
    QCOMPARE(f.modulo.ContaErrati.valore(), 0);
    QCOMPARE(form->findChild<QLabel *>("EtichettaEsatti")->text(), QStringLiteral("0"));
    QCOMPARE(form->findChild<QLabel *>("EtichettaErrati")->text(), QStringLiteral("0"));
    QCOMPARE(form->findChild<QLabel *>("Label3")->text(), question);
    QCOMPARE(backgroundColour(form->centralWidget()), colour);
    QVERIFY(form->findChild<QLabel *>("ComandoIconaNo")->isVisible());
    QVERIFY(!form->findChild<QLabel *>("ComandoIconaSi")->isVisible());
}

void TestFormEsercizio::aboutBoxStartsNoNewQuestion()
{
    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    FormEsercizio *form = openForm1(f, nav);
    const QString question = form->findChild<QLabel *>("Label3")->text();

    auto seen = answerNextMessageBox(QMessageBox::Ok);
    clickMenuEntry(form, "MenuInformazioni");
    QTRY_VERIFY(seen->shown);
    QCOMPARE(seen->title, QStringLiteral("Numbrillo"));
    QCOMPARE(seen->text, testoInformazioni(f.contesto.autore));
    QCOMPARE(seen->icon, QMessageBox::Information);
    QCOMPARE(seen->buttons, QMessageBox::Ok);

    QCOMPARE(form->findChild<QLabel *>("Label3")->text(), question);
    QCOMPARE(form->findChild<QLabel *>("EtichettaEsatti")->text(), QStringLiteral("0"));
}

void TestFormEsercizio::noToReturnChangesNothing()
{
    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    FormEsercizio *form = openForm1(f, nav);
    answerTwice(f, form);
    auto *text1 = form->findChild<QTextEdit *>("Text1");
    QTest::keyClicks(text1, "4");
    const QString question = form->findChild<QLabel *>("Label3")->text();

    auto seen = answerNextMessageBox(QMessageBox::No);
    QTest::mouseClick(form->findChild<QAbstractButton *>("BottoneEsci"), Qt::LeftButton);
    QTRY_VERIFY(seen->shown);
    QCOMPARE(seen->title, QStringLiteral("Numbrillo"));
    QCOMPARE(seen->text, QStringLiteral("Vuoi tornare al menù?"));
    QCOMPARE(seen->icon, QMessageBox::Question);
    QCOMPARE(seen->buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(seen->defaultButton, QMessageBox::Yes);

    QCOMPARE(nav.schermataAperta(), form);
    QVERIFY(form->isVisible());
    QCOMPARE(text1->toPlainText(), QStringLiteral("4"));
    QCOMPARE(form->findChild<QLabel *>("Label3")->text(), question);
    QCOMPARE(f.modulo.ContaEsatti.valore(), 1);
    QCOMPARE(f.modulo.ContaErrati.valore(), 1);
}

void TestFormEsercizio::yesToReturnShowsMenuAndReopeningStartsAfresh()
{
    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    QPointer<FormEsercizio> form = openForm1(f, nav);
    answerTwice(f, form);

    leaveToMenu(f, nav, form, 17);
    if (QTest::currentTestFailed())
        return;
    QWidget *menu = nav.schermataAperta();
    QCOMPARE(f.modulo.ContaEsatti.valore(), 0);
    QCOMPARE(f.modulo.ContaErrati.valore(), 0);
    QTRY_VERIFY(form.isNull());

    // The same exercise again: design state, counters "0", a new question.
    f.random.push({ScriptedRandom::forIndex(7, 18), ScriptedRandom::forIndex(8, 11)});
    QTest::mouseClick(menuButtonOpening(menu, QStringLiteral("Form1")), Qt::LeftButton);
    auto *again = qobject_cast<FormEsercizio *>(nav.schermataAperta());
    QCOMPARE(again->objectName(), QStringLiteral("Form1"));
    QCOMPARE(again->findChild<QLabel *>("EtichettaEsatti")->text(), QStringLiteral("0"));
    QCOMPARE(again->findChild<QLabel *>("EtichettaErrati")->text(), QStringLiteral("0"));
    QCOMPARE(again->findChild<QLabel *>("Label3")->text(), QStringLiteral(" 2 + ____ = 10"));
    QVERIFY(again->findChild<QLabel *>("ComandoIconaNo")->isVisible());
    QVERIFY(again->findChild<QLabel *>("ComandoIconaSi")->isVisible());
    QCOMPARE(backgroundColour(again->centralWidget()), TabellaColori[7]);
}

void TestFormEsercizio::strayEnterReleaseAnswersNothing_data()
{
    QTest::addColumn<Route>("route");
    QTest::newRow("Informazioni opened and closed with the keyboard")
        << Route::InformazioniByKeyboard;
    QTest::newRow("No to the close request by keyboard") << Route::NoToCloseByKeyboard;
    QTest::newRow("Azzera conteggio by Alt, Enter") << Route::AzzeraByKeyboard;
    QTest::newRow("exercise opened with Enter on the menu") << Route::OpenedWithEnter;
}

// Message boxes, the menu bar and buttons act on the press of Enter; its
// release then reaches the answer box, which must not judge it.
void TestFormEsercizio::strayEnterReleaseAnswersNothing()
{
    QFETCH(Route, route);

    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    FormEsercizio *form = nullptr;
    if (route == Route::OpenedWithEnter) {
        f.random.push({ScriptedRandom::forIndex(0, 18), ScriptedRandom::forIndex(1, 18)});
        nav.avvia();
        QTest::mouseClick(nav.schermataAperta()->findChild<QAbstractButton *>("BottoneAvvio"),
                          Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(nav.schermataAperta()));
        QAbstractButton *command2 =
            menuButtonOpening(nav.schermataAperta(), QStringLiteral("Form1"));
        QVERIFY(command2);
        command2->setFocus();
        pushOpening(f.random, QStringLiteral("Form1"), 3);
        QTest::keyPress(command2, Qt::Key_Return);
        form = qobject_cast<FormEsercizio *>(nav.schermataAperta());
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
    } else {
        form = openForm1(f, nav);
        answerTwice(f, form);
        QTest::keyClicks(form->findChild<QTextEdit *>("Text1"), "4");
    }
    auto *text1 = form->findChild<QTextEdit *>("Text1");

    std::shared_ptr<bool> boxCame;
    switch (route) {
    case Route::InformazioniByKeyboard:
        boxCame =
            handleNextMessageBox([](QMessageBox *box) { QTest::keyPress(box, Qt::Key_Return); });
        QTest::keyClick(focused(), Qt::Key_Alt);
        QTest::keyClick(focused(), Qt::Key_Right);
        QTest::keyPress(focused(), Qt::Key_Return);
        break;
    case Route::NoToCloseByKeyboard:
        boxCame = handleNextMessageBox([](QMessageBox *box) {
            // Until its window is active the box has no focused button, and
            // Tab would go to its first one, "Sì", rather than from it to "No".
            if (!QTest::qWaitForWindowActive(box))
                qWarning("the message box did not become active");
            QTest::keyClick(box, Qt::Key_Tab);
            QTest::keyPress(box, Qt::Key_Return);
        });
        closeByWindowManager(form);
        QTRY_VERIFY(*boxCame);
        break;
    case Route::AzzeraByKeyboard:
        QTest::keyClick(focused(), Qt::Key_Alt);
        QTest::keyPress(focused(), Qt::Key_Return);
        QCOMPARE(f.modulo.ContaErrati.valore(), 0);
        break;
    case Route::OpenedWithEnter:
        break;
    }
    if (boxCame)
        QTRY_VERIFY(*boxCame);
    QCOMPARE(nav.schermataAperta(), form);

    // The focus is back on the answer box, where the release lands. (The
    // offscreen platform activates no window by itself after a box closes.)
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(focused(), text1);
    const QString question = form->findChild<QLabel *>("Label3")->text();
    const QString typed = text1->toPlainText();
    const int esatti = f.modulo.ContaEsatti.valore();
    const int errati = f.modulo.ContaErrati.valore();
    const std::size_t cues = f.player.cues.size();
    QTest::keyRelease(focused(), Qt::Key_Return);
    QCOMPARE(f.modulo.ContaEsatti.valore(), esatti);
    QCOMPARE(f.modulo.ContaErrati.valore(), errati);
    QCOMPARE(form->findChild<QLabel *>("Label3")->text(), question);
    QCOMPARE(text1->toPlainText(), typed);
    QCOMPARE(f.player.cues.size(), cues);

    // Digits go on where they were typed.
    QTest::keyClicks(focused(), "5");
    QCOMPARE(text1->toPlainText(), typed + QLatin1Char('5'));
}

void TestFormEsercizio::closeRequestAsksToReturn_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("No keeps the screen") << QMessageBox::No;
    QTest::newRow("Yes goes back to the menu") << QMessageBox::Yes;
}

// Alt+F4 goes the screen's own way out.
void TestFormEsercizio::closeRequestAsksToReturn()
{
    QFETCH(QMessageBox::StandardButton, answer);

    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    QPointer<FormEsercizio> form = openForm1(f, nav);
    answerTwice(f, form);
    if (answer == QMessageBox::Yes)
        f.random.push(ScriptedRandom::forIndex(16, 18));

    auto seen = answerNextMessageBox(answer);
    closeByWindowManager(form);
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QTRY_VERIFY(seen->shown);
    QCOMPARE(seen->text, QStringLiteral("Vuoi tornare al menù?"));
    if (answer == QMessageBox::No) {
        QCOMPARE(nav.schermataAperta(), form.data());
        QVERIFY(form->isVisible());
        QCOMPARE(f.modulo.ContaEsatti.valore(), 1);
        QCOMPARE(f.modulo.ContaErrati.valore(), 1);
    } else {
        QCOMPARE(nav.schermataAperta()->objectName(), QStringLiteral("FormMenu"));
        QTRY_VERIFY(form.isNull());
        QCOMPARE(f.modulo.ContaEsatti.valore(), 0);
    }
}

void TestFormEsercizio::screenReaderHearsNamesAndOutcomes()
{
    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    FormEsercizio *form = openForm1(f, nav);

    QCOMPARE(accessibleName(form->findChild<QLabel *>("ComandoIconaSi")),
             QStringLiteral("risposta esatta"));
    QCOMPARE(accessibleName(form->findChild<QLabel *>("ComandoIconaNo")),
             QStringLiteral("risposta sbagliata"));
    auto *esatti = form->findChild<QLabel *>("EtichettaEsatti");
    QCOMPARE(accessibleName(esatti), QStringLiteral("0"));
    QCOMPARE(QAccessible::queryAccessibleInterface(esatti)->text(QAccessible::Description),
             QStringLiteral("Esatti"));
    const auto labels =
        QAccessible::queryAccessibleInterface(esatti)->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Esatti"));
    // The question keeps the text it shows as its name; the box, which shows
    // none, says it as a voice should, without the blank's underscores.
    auto *label3 = form->findChild<QLabel *>("Label3");
    const int shown = label3->text().section(QLatin1Char('+'), 0, 0).trimmed().toInt();
    QCOMPARE(accessibleName(label3), QStringLiteral(" %1 + ____ = 10").arg(shown));
    auto *text1 = form->findChild<QTextEdit *>("Text1");
    QCOMPARE(accessibleName(text1), QStringLiteral("%1 più quanto fa 10?").arg(shown));

    // What the notification says after each answer and a reset, once the
    // event is handled. (That a screen reader speaks it is shown from
    // outside, on the real program with Orca.)
    auto *announcer = form->findChild<StatusAnnouncer *>();
    QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
    QVERIFY(!announcer->isVisible());
    f.random.push({0.0, ScriptedRandom::forIndex(5, 18), ScriptedRandom::forIndex(3, 11)});
    QTest::keyClicks(text1, QByteArray::number(10 - shown));
    QTest::keyClick(text1, Qt::Key_Return);
    const int next = label3->text().section(QLatin1Char('+'), 0, 0).trimmed().toInt();
    QCOMPARE(accessibleName(text1), QStringLiteral("%1 più quanto fa 10?").arg(next));
    QTRY_COMPARE(
        accessibleName(announcer),
        QStringLiteral("Risposta esatta. Esatti 1, Errati 0. %1 più quanto fa 10?").arg(next));
    QVERIFY(announcer->isVisible());
    QTest::keyClicks(text1, "9");
    QTest::keyClick(text1, Qt::Key_Return);
    QTRY_COMPARE(
        accessibleName(announcer),
        QStringLiteral("Risposta sbagliata. Esatti 1, Errati 1. Riprova. %1 più quanto fa 10?")
            .arg(next));
    clickMenuEntry(form, "MenuAzzera");
    QTRY_COMPARE(accessibleName(announcer),
                 QStringLiteral("Conteggio azzerato. Esatti 0, Errati 0."));
}

void TestFormEsercizio::f10OpensTheMenuBar()
{
    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    FormEsercizio *form = openForm1(f, nav);
    answerTwice(f, form);
    auto *text1 = form->findChild<QTextEdit *>("Text1");

    QTest::keyClick(focused(), Qt::Key_F10);
    QCOMPARE(focused(), form->menuBar());
    QCOMPARE(form->menuBar()->activeAction()->objectName(), QStringLiteral("MenuAzzera"));
    QTest::keyClick(focused(), Qt::Key_Escape);
    QCOMPARE(focused(), text1);

    QTest::keyClick(focused(), Qt::Key_F10);
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(f.modulo.ContaEsatti.valore(), 0);
    QCOMPARE(f.modulo.ContaErrati.valore(), 0);
    QCOMPARE(focused(), text1);
}

// A black and a white band, two pixels each: one of them stands out against
// every background the screens take.
void TestFormEsercizio::focusMarkStandsOutOnEveryBackground()
{
    for (const Colore sfondo : TabellaColori) {
        QVERIFY2(std::max(contrast(0x000000, sfondo), contrast(0xFFFFFF, sfondo)) >= 3.0,
                 qPrintable(QString::number(sfondo, 16)));
    }
}

void TestFormEsercizio::focusMarkOnlyAroundTheFocus_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("markedAtOpening");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("markedAfterTab");

    // The grids and the associative board open with the focus on no box of
    // theirs; the tiles come before "Ricomincia" in the tab order.
    QTest::newRow("Componi il 10 (1)") << "Form1" << 3 << "Text1" << false << "BottoneEsci";
    QTest::newRow("Componi il 100 (1)") << "Form3" << 17 << "Text1" << false << "BottoneEsci";
    QTest::newRow("Componi il 10 (2)") << "Form2" << 6 << "Command3D1" << true << "Label3(9)";
    QTest::newRow("Componi il 100 (2)") << "Form4" << 16 << "Command3D1" << true << "Label3(9)";
    QTest::newRow("Componi il 100 (3)") << "Form5" << 1 << "" << false << "Label3(0)";
    QTest::newRow("Componi il 1.000 (2)") << "Form6" << 10 << "" << false << "Label3(0)";
    QTest::newRow("Componi il 1.000 (1)") << "Form8" << 12 << "" << false << "Label3(0)";
    QTest::newRow("proprietà associativa") << "Form7" << 13 << "" << false << "Label3(0)";
}

// The mark is drawn around the control that has the focus and nowhere else,
// from the moment the screen opens: on a screen whose controls have none of it
// yet, nowhere at all, the menu bar included. The first Tab brings it.
void TestFormEsercizio::focusMarkOnlyAroundTheFocus()
{
    QFETCH(QString, screen);
    QFETCH(int, colour);
    QFETCH(QString, markedAtOpening);
    QFETCH(bool, backwards);
    QFETCH(QString, markedAfterTab);

    Fixture &f = fixture();
    Navigatore &nav = f.navigatore;
    f.random.push({ScriptedRandom::forIndex(0, 18), ScriptedRandom::forIndex(1, 18)});
    nav.avvia();
    QTest::mouseClick(nav.schermataAperta()->findChild<QAbstractButton *>("BottoneAvvio"),
                      Qt::LeftButton);
    pushOpening(f.random, screen, colour);
    QTest::mouseClick(menuButtonOpening(nav.schermataAperta(), screen), Qt::LeftButton);
    auto *form = qobject_cast<FormEsercizio *>(nav.schermataAperta());
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    auto *mark = form->findChild<FocusMark *>();
    QVERIFY(mark);

    if (markedAtOpening.isEmpty()) {
        QCOMPARE(focused(), form->findChild<QWidget *>("area"));
        QCOMPARE(bandsOfTheMark(form, mark), QList<QRect>());
        QVERIFY(!mark->isVisible());
    } else {
        auto *control = form->findChild<QWidget *>(markedAtOpening);
        QCOMPARE(focused(), control);
        QTRY_VERIFY(mark->isVisible());
        QCOMPARE(mark->widget(), control);
        verifyMarkedAlone(form, control);
        if (QTest::currentTestFailed())
            return;
    }

    QTest::keyClick(focused(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    auto *next = form->findChild<QWidget *>(markedAfterTab);
    QCOMPARE(focused(), next);
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->widget(), next);
    verifyMarkedAlone(form, next);
}

void TestFormEsercizio::verifyMarkedAlone(FormEsercizio *form, QWidget *control)
{
    const QImage shot = form->grab().toImage();
    const int width = 2 * FocusMark::Band;
    const QMargins bands(width, width, width, width);
    const QRect around =
        QRect(control->mapTo(form, QPoint(0, 0)), control->size()).marginsAdded(bands);
    const QRegion ring = QRegion(around) - QRegion(around.marginsRemoved(bands));
    QRect reach;
    for (const QRect &band : bandsOfTheMark(form, form->findChild<FocusMark *>())) {
        QVERIFY2((QRegion(band) - ring).isEmpty(),
                 qPrintable(QStringLiteral("a band at %1,%2 %3x%4")
                                .arg(band.x())
                                .arg(band.y())
                                .arg(band.width())
                                .arg(band.height())));
        reach |= band;
    }
    QCOMPARE(reach, around);

    // Across its left side: black, then white, then the control; outside it
    // the screen's own background.
    const QPoint edge = control->mapTo(form, QPoint(0, control->height() / 2));
    const auto at = [&](int dx) {
        return shot.pixel(edge + QPoint(dx, 0)) & 0xFFFFFF;
    };
    QCOMPARE(at(-4), 0x000000u);
    QCOMPARE(at(-3), 0x000000u);
    QCOMPARE(at(-2), 0xFFFFFFu);
    QCOMPARE(at(-1), 0xFFFFFFu);
    QCOMPARE(at(-5), backgroundColour(form->centralWidget()));
}

QTEST_MAIN(TestFormEsercizio)
#include "test_form_esercizio.moc"
