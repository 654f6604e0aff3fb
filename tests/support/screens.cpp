#include "support/screens.h"

#include "exercises/catalogo.h"
#include "shell/applicazione.h"
#include "shell/controls/color_area.h"
#include "shell/finestra.h"
#include "shell/form_esercizio.h"
#include "shell/navigatore.h"
#include "support/associative_boards.h"
#include "support/fixture.h"
#include "support/message_box_answer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

namespace {

const ExerciseScreen *exerciseScreen(const QString &name)
{
    for (const ExerciseScreen &screen : ExerciseScreens) {
        if (name == QLatin1String(screen.name))
            return &screen;
    }
    QTest::qFail(qPrintable(QStringLiteral("no exercise screen is called \"%1\"").arg(name)),
                 __FILE__, __LINE__);
    return nullptr;
}

} // namespace

FormEsercizio *newExercise(const QString &name, Contesto &contesto)
{
    const ExerciseScreen *screen = exerciseScreen(name);
    if (!screen)
        return nullptr;
    FormEsercizio *form = creaEsercizio(screen->esercizio, contesto);
    if (form->objectName() != name)
        QTest::qFail(
            qPrintable(
                QStringLiteral("the catalogue made %1 for %2").arg(form->objectName(), name)),
            __FILE__, __LINE__);
    return form;
}

void pushOpening(ScriptedRandom &random, const QString &screen, int colour)
{
    const ExerciseScreen *entry = exerciseScreen(screen);
    if (!entry)
        return;
    if (entry->opening == Opening::AssociativeBoard) {
        pushKnownBoard(random, colour);
        return;
    }
    random.push(ScriptedRandom::forColour(colour));
    switch (entry->opening) {
    case Opening::Question:
        random.pushIndex(3, 11);
        break;
    case Opening::Tiles:
        for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0})
            random.pushIndex(d, 10);
        break;
    case Opening::PairGrid:
        for (int j = 0; j < 14; ++j)
            random.pushIndex(j, 99);
        for (int k = 0; k < 28; ++k)
            random.pushIndex(k, 28);
        break;
    case Opening::AssociativeBoard:
        break;
    }
}

QAbstractButton *menuButtonOpening(QWidget *menu, const QString &screen)
{
    const ExerciseScreen *entry = exerciseScreen(screen);
    if (!entry)
        return nullptr;
    auto *button = menu->findChild<QAbstractButton *>(QLatin1String(entry->menuButton));
    if (!button)
        QTest::qFail(qPrintable(QStringLiteral("no menu button %1 on %2")
                                    .arg(QLatin1String(entry->menuButton), menu->objectName())),
                     __FILE__, __LINE__);
    return button;
}

void closeAllScreens()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void openAsFromMenu(FormEsercizio *form)
{
    // A screen that could not be made has failed the test already.
    if (!form)
        return;
    mostraATuttoSchermo(form);
    form->attiva();
    if (!QTest::qWaitForWindowActive(form))
        qWarning("the screen did not become active");
}

void leaveToMenu(Fixture &f, Navigatore &nav, QWidget *form, int colour)
{
    QCOMPARE(nav.schermataAperta(), form);
    f.random.push(ScriptedRandom::forColour(colour));
    auto seen = answerNextMessageBox(QMessageBox::Yes);
    QTest::mouseClick(form->findChild<QAbstractButton *>("BottoneEsci"), Qt::LeftButton);
    QTRY_VERIFY(seen->shown);
    const QWidget *menu = nav.schermataAperta();
    QCOMPARE(menu->objectName(), QStringLiteral("FormMenu"));
    QCOMPARE(backgroundColour(menu), TabellaColori[static_cast<std::size_t>(colour - 1)]);
}

void clickMenuEntry(FormEsercizio *form, const char *name)
{
    QMenuBar *bar = form->menuBar();
    auto *entry = form->findChild<QAction *>(QLatin1String(name));
    if (!entry) {
        QTest::qFail(qPrintable(QStringLiteral("no menu entry %1").arg(QLatin1String(name))),
                     __FILE__, __LINE__);
        return;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
}

QString labelText(const QWidget *form, const char *name)
{
    const auto *label = form->findChild<QLabel *>(QLatin1String(name));
    if (!label) {
        qWarning("no label %s", name);
        return QString();
    }
    return label->text();
}

QString pointsShown(const QWidget *form)
{
    return labelText(form, "EtichettaEsatti");
}

Colore textColour(const QWidget *widget)
{
    return widget->palette().color(widget->foregroundRole()).rgb() & 0xFFFFFF;
}

Colore backgroundColour(const QWidget *widget)
{
    if (const auto *area = qobject_cast<const ColorArea *>(widget))
        return area->color();
    return widget->palette().color(widget->backgroundRole()).rgb() & 0xFFFFFF;
}

ScreenTest::ScreenTest() = default;
ScreenTest::~ScreenTest() = default;

void ScreenTest::initTestCase()
{
    preparaApplicazione(*qApp);
}

void ScreenTest::init()
{
    m_fixture = std::make_unique<Fixture>();
}

void ScreenTest::cleanup()
{
    // Before the screens close, as a test's own last check would be.
    verifyEveryDrawTaken(m_fixture->random);
    closeAllScreens();
    m_fixture.reset();
}

bool tabTo(QWidget *target)
{
    for (int step = 0; step < 64; ++step) {
        QWidget *focused = QApplication::focusWidget();
        if (focused == target)
            return true;
        if (!focused)
            return false;
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return false;
}

void pressByKeyboard(QWidget *target)
{
    if (!tabTo(target)) {
        QTest::qFail(qPrintable(QStringLiteral("Tab never reached %1").arg(target->objectName())),
                     __FILE__, __LINE__);
        return;
    }
    QTest::keyClick(target, Qt::Key_Space);
}
