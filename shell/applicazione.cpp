#include "shell/applicazione.h"

#include "shell/controls/clickable_label.h"
#include "shell/controls/status_announcer.h"
#include "shell/form_con_uscita.h"
#include "shell/immagini.h"
#include "shell/rinomina_differita.h"
#include "shell/stile_programma.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmapCache>
#include <QTranslator>

void preparaApplicazione(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("numbrillo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Numbrillo"));
    QApplication::setWindowIcon(Immagini::icona(Immagini::Uccellino));
    // Closing the current screen before showing the next must not end the
    // program: only the exit question does.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!qobject_cast<StileProgramma *>(QApplication::style()))
        QApplication::setStyle(new StileProgramma(QApplication::style()->name()));
    // The cache of drawn pictures is emptied as each screen opens (Navigatore):
    // about two screens' worth (the busiest draws 0.9 MB at scale 1) is room
    // enough, instead of Qt's 10 MB.
    const qreal scala = app.devicePixelRatio();
    QPixmapCache::setCacheLimit(int(2048 * scala * scala));

    // Before any screen: an interface is made when first asked for.
    static const bool factories = [] {
        QAccessible::installFactory(ClickableLabel::accessibleFactory);
        QAccessible::installFactory(StatusAnnouncer::accessibleFactory);
        QAccessible::installFactory(FormConUscita::accessibleFactory);
        differisciRinominaDelFuoco();
        return true;
    }();
    Q_UNUSED(factories);

    // "Sì" and "No" on an Italian desktop.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    // The layouts were drawn for these faces; fontconfig would otherwise pick a
    // wider one.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}
