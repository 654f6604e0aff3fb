// The bare reference for start-up, memory and idle: Qt's least full-screen
// program, one label covering the display.

#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Numbrillo"));
    label.setAlignment(Qt::AlignCenter);
    label.setGeometry(label.screen()->geometry());
    label.showFullScreen();
    return QApplication::exec();
}
