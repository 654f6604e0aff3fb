#pragma once

#include <QByteArray>

#include <optional>

class QProcessEnvironment;

// The Qt platform plugin to start on when the desktop's own would not serve, or
// nothing to leave Qt's choice. Under GNOME's Wayland session it is X11
// through XWayland: Qt 6.4 cannot tell mutter that a message box is a dialog,
// so mutter places the box in the top-left corner with Qt's own title bar
// instead of over the screen. A platform the user chose is kept.
std::optional<QByteArray> piattaformaQtPreferita(const QProcessEnvironment &ambiente);
