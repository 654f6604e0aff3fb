/*
 * Checks which Qt platform is preferred for a given desktop session. Each row lists variables as
 * NAME=value with the platform expected; choice() puts them into a QProcessEnvironment and passes
 * that on, so the process's own environment is not changed. The rows ask for a preference only
 * when GNOME, Wayland and an X display come together and the user has set no platform.
 */
#include "shell/piattaforma_qt.h"

#include <QProcessEnvironment>
#include <QTest>

class TestPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
};

void TestPlatformChoice::choice_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QByteArray>("platform");
    // Qt tries the platforms of such a list in turn: X11 first, Wayland if that fails.
    const QByteArray xwayland = "xcb;wayland";
    // Stands for no preference; choice() turns a missing value into the same empty array.
    const QByteArray qtOwn;
    QTest::newRow("GNOME on Wayland with XWayland")
        << QStringList{"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=GNOME",
                       "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
        << xwayland;
    QTest::newRow("a GNOME flavour, any case")
        << QStringList{"XDG_CURRENT_DESKTOP=ubuntu:gnome", "WAYLAND_DISPLAY=wayland-0",
                       "DISPLAY=:0"}
        << xwayland;
    QTest::newRow("GNOME named by the session only")
        << QStringList{"XDG_SESSION_DESKTOP=gnome", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
        << xwayland;
    QTest::newRow("Wayland session with the default socket")
        << QStringList{"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=GNOME", "DISPLAY=:0"}
        << xwayland;
    QTest::newRow("the user's platform is kept")
        << QStringList{"QT_QPA_PLATFORM=wayland", "XDG_SESSION_TYPE=wayland",
                       "XDG_CURRENT_DESKTOP=GNOME", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
        << qtOwn;
    // DISPLAY is set here but empty, which must count as having no X server.
    QTest::newRow("GNOME on Wayland without XWayland")
        << QStringList{"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=GNOME",
                       "WAYLAND_DISPLAY=wayland-0", "DISPLAY="}
        << qtOwn;
    QTest::newRow("GNOME on X11") << QStringList{"XDG_SESSION_TYPE=x11",
                                                 "XDG_CURRENT_DESKTOP=GNOME", "DISPLAY=:0"}
                                  << qtOwn;
    QTest::newRow("KDE on Wayland")
        << QStringList{"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=KDE",
                       "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
        << qtOwn;
    QTest::newRow("bare X server") << QStringList{"DISPLAY=:0"} << qtOwn;
    QTest::newRow("no display at all") << QStringList{} << qtOwn;
}

void TestPlatformChoice::choice()
{
    QFETCH(QStringList, variables);
    QFETCH(QByteArray, platform);
    QProcessEnvironment environment;
    // Splits at the first '=' only, so "DISPLAY=" gives the name DISPLAY with an empty value.
    for (const QString &variable : std::as_const(variables))
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1));
    QCOMPARE(piattaformaQtPreferita(environment).value_or(QByteArray()), platform);
}

// Runs without an application object, as the choice needs only the variables.
QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "test_piattaforma_qt.moc"
