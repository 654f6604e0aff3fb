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
struct Contesto;
struct Fixture;

// Closes every window a test left open and deletes those that delete
// themselves when closed, so the next test starts from an empty screen.
void closeAllScreens();

// The exercise screens, named as their classes, with the menu button that
// opens each, in the menu's tab order: the buttons' numbers do not follow the
// screens'.
struct ExerciseScreen
{
    const char *name;
    Esercizio esercizio;
    const char *menuButton;
};
inline constexpr std::array<ExerciseScreen, 8> ExerciseScreens = {{
    {"Form1", Esercizio::Form1, "Command2"},
    {"Form2", Esercizio::Form2, "Command3"},
    {"Form4", Esercizio::Form4, "Command4"},
    {"Form3", Esercizio::Form3, "Command5"},
    {"Form5", Esercizio::Form5, "Command6"},
    {"Form6", Esercizio::Form6, "Command7"},
    {"Form7", Esercizio::Form7, "Command8"},
    {"Form8", Esercizio::Form8, "Command9"},
}};

// A new exercise screen made by the program's catalogue, named as its class
// ("Form1" to "Form8"). Any other name fails the test and gives null.
FormEsercizio *newExercise(const QString &name, Contesto &contesto);
// The button of the open menu that opens the named exercise screen; any other
// name fails the test and gives null.
QAbstractButton *menuButtonOpening(QWidget *menu, const QString &screen);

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
