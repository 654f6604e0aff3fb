#pragma once

#include <QObject>

class FormEsercizio;

// Closes every window a test left open and deletes those that delete
// themselves when closed, so the next test starts from an empty screen.
void closeAllScreens();

// Shows an exercise screen as the menu opens it: full screen, then its
// activation step, waiting until it has the focus.
void openAsFromMenu(FormEsercizio *form);

// The base of the tests that show screens: the application set up as the
// program sets it up, and every window gone after each test. A test class
// with more to do in these calls the base's first.
class ScreenTest : public QObject
{
    Q_OBJECT

protected slots:
    void initTestCase();
    void cleanup();
};
