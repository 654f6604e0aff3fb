#pragma once

#include "core/feedback/colori.h"

#include <QObject>
#include <QString>

#include <memory>

class FormEsercizio;
class QWidget;
struct Fixture;

// Closes every window a test left open and deletes those that delete
// themselves when closed, so the next test starts from an empty screen.
void closeAllScreens();

// Shows an exercise screen as the menu opens it: full screen, then its
// activation step, waiting until it has the focus.
void openAsFromMenu(FormEsercizio *form);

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
// A widget's background as the screens set it, or an AreaColorata's colour,
// as 0xRRGGBB.
Colore backgroundColour(const QWidget *widget);

// The base of the tests that show screens: the application set up as the
// program sets it up, a fresh fixture for each test, and every window gone
// after it. The screens a test opens refer to the fixture's context, so the
// fixture outlives them: it goes only after they are closed. A test class
// with more to do in these calls the base's first.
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
