#pragma once

#include <QObject>

// Closes every window a test left open and deletes those that delete
// themselves when closed, so the next test starts from an empty screen.
void closeAllScreens();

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
