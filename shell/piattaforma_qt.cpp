/*
 * Chooses the Qt platform from environment variables alone, giving a value just for GNOME on
 * Wayland with an X display at hand.
 */
#include "shell/piattaforma_qt.h"

#include <QProcessEnvironment>

std::optional<QByteArray> piattaformaQtPreferita(const QProcessEnvironment &ambiente)
{
    // A missing variable reads as an empty string, so unset and set to nothing count alike.
    const auto vuota = [&ambiente](const char *nome) {
        return ambiente.value(QLatin1String(nome)).isEmpty();
    };
    if (!vuota("QT_QPA_PLATFORM") || vuota("DISPLAY"))
        return std::nullopt;
    const bool wayland =
        !vuota("WAYLAND_DISPLAY")
        || ambiente.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
    // A substring match, since the variable may hold a list such as "ubuntu:GNOME".
    const bool gnome = ambiente.value(QStringLiteral("XDG_CURRENT_DESKTOP"))
                           .contains(QLatin1String("gnome"), Qt::CaseInsensitive)
                       || ambiente.value(QStringLiteral("XDG_SESSION_DESKTOP"))
                              .contains(QLatin1String("gnome"), Qt::CaseInsensitive);
    if (!wayland || !gnome)
        return std::nullopt;
    // Wayland still, should XWayland refuse the connection.
    return QByteArrayLiteral("xcb;wayland");
}
