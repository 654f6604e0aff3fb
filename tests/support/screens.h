#pragma once

#include "core/feedback/colori.h"
#include "shell/esercizio.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

class FormEsercizio;
class Navigatore;
class QAbstractButton;
class QWidget;
class ScriptedRandom;
struct Contesto;
struct Fixture;

// Closes every window a test left open and deletes those that delete
// themselves when closed, so the next test starts from an empty screen.
void closeAllScreens();

// What a screen draws as it opens, after its background.
enum class Opening { Question, Tiles, PairGrid, AssociativeBoard };

// The exercise screens, named as their classes, with the menu button that
// opens each, in the menu's tab order (the buttons' numbers do not follow the
// screens'), and what each draws as it opens.
struct ExerciseScreen
{
    const char *name;
    Esercizio esercizio;
    const char *menuButton;
    Opening opening;
};
inline constexpr std::array<ExerciseScreen, 8> ExerciseScreens = {{
    {"Form1", Esercizio::Form1, "Command2", Opening::Question},
    {"Form2", Esercizio::Form2, "Command3", Opening::Tiles},
    {"Form4", Esercizio::Form4, "Command4", Opening::Tiles},
    {"Form3", Esercizio::Form3, "Command5", Opening::Question},
    {"Form5", Esercizio::Form5, "Command6", Opening::PairGrid},
    {"Form6", Esercizio::Form6, "Command7", Opening::PairGrid},
    {"Form7", Esercizio::Form7, "Command8", Opening::AssociativeBoard},
    {"Form8", Esercizio::Form8, "Command9", Opening::PairGrid},
}};

// A new exercise screen made by the program's catalogue, named as its class
// ("Form1" to "Form8"). Any other name fails the test and gives null.
FormEsercizio *newExercise(const QString &name, Contesto &contesto);
// The button of the open menu that opens the named exercise screen; any other
// name fails the test and gives null.
QAbstractButton *menuButtonOpening(QWidget *menu, const QString &screen);

// Gives `random` the draws the named exercise screen takes as it opens:
// background `colour` (1 to 18), then its first question or board. A drill
// asks k = 3 (7 on "Componi il 10 (1)"); the tiles are 1 to 9, then 0; a pair
// grid deals pair j, first number j + 1 on Form5, as boxes 2j and 2j + 1; the
// associative board is the known one. Any other name fails the test.
void pushOpening(ScriptedRandom &random, const QString &screen, int colour);

// Shows an exercise screen as the menu opens it: full screen, then its
// activation step, waiting until it has the focus.
void openAsFromMenu(FormEsercizio *form);

// Leaves the exercise screen the navigator shows by "BottoneEsci" and "Sì" to
// its question, the next menu's colour drawn as background index `colour` (1
// to 18), and checks that this menu is what the navigator then shows.
void leaveToMenu(Fixture &f, Navigatore &nav, QWidget *form, int colour);

// Clicks a top-level entry of the screen's menu bar, found by objectName.
void clickMenuEntry(FormEsercizio *form, const char *name);

// Moves the keyboard focus with Tab, as a pupil would, until `target` has it;
// false when it never comes there.
bool tabTo(QWidget *target);
// Tabs to `target` and presses Space on it: a click from the keyboard.
void pressByKeyboard(QWidget *target);

// The caption of a label of the screen, found by objectName.
QString labelText(const QWidget *form, const char *name);
// The points or right answers as the screen shows them.
QString pointsShown(const QWidget *form);
// A widget's own text colour, as 0xRRGGBB.
Colore textColour(const QWidget *widget);
// A widget's background as the screens set it, or a ColorArea's colour,
// as 0xRRGGBB.
Colore backgroundColour(const QWidget *widget);

// The base of the tests that show screens: the application set up as the
// program sets it up, a fresh fixture for each test, every draw given to its
// random source taken by the end of the test (unless it allows leftovers), and
// every window gone after it. The screens a test opens refer to the fixture's
// context, so the fixture outlives them: it goes only after they are closed. A
// test class with more to do in these calls the base's first.
class ScreenTest : public QObject
{
    Q_OBJECT

public:
    ScreenTest();
    ~ScreenTest() override;

protected:
    Fixture &fixture() { return *m_fixture; }

protected slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    std::unique_ptr<Fixture> m_fixture;
};
