#include "shell/stile_programma.h"

#include <QGuiApplication>

StileProgramma::StileProgramma(const QString &key)
    : QProxyStyle(key)
{}

QIcon StileProgramma::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                   const QWidget *widget) const
{
    // Asked with no option, an icon depends only on which one it is and on
    // the direction of the layout.
    if (option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    const int chiave = int(standardIcon) * 2 + (QGuiApplication::isRightToLeft() ? 1 : 0);
    auto fatta = m_icone.constFind(chiave);
    if (fatta == m_icone.constEnd())
        fatta = m_icone.insert(chiave, QProxyStyle::standardIcon(standardIcon, option, widget));
    return *fatta;
}
