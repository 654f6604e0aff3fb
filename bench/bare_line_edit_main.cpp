// The bare reference for reactions to the keyboard: a full-screen line edit
// whose Enter flips the window's colour.

#include "bare_line_edit.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BareLineEdit edit;
    edit.setGeometry(edit.screen()->geometry());
    edit.showFullScreen();
    return QApplication::exec();
}
