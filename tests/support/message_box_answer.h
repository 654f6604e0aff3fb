#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

// What the answered message box showed.
struct MessageBoxSeen
{
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // The captions of the buttons, in the user's language.
    QStringList captions;
    // Whether the program's focus mark stood around the focused button.
    bool focusMarked = false;
};

// Waits, from the event loop, for the next modal message box and presses
// `answer` on it. Call it before the action that opens the box.
std::shared_ptr<MessageBoxSeen> answerNextMessageBox(QMessageBox::StandardButton answer);

// Waits, from the event loop, for the next modal message box and hands it to
// `act`, which must close it (with keys, say). Call it before the action that
// opens the box; the returned flag tells whether a box came.
std::shared_ptr<bool> handleNextMessageBox(std::function<void(QMessageBox *)> act);

// Sends a close request as the window manager does for Alt+F4.
void closeByWindowManager(QWidget *window);
