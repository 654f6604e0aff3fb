// Prints where the controls of every screen lie, as the screens themselves
// place them: one row for each named control on view when the screen opens
// (and for each entry of its menu bar), in layout pixels of the window's
// inside, the menu bar included. The drivers of the end-to-end tests and the
// benchmark read these rows from controls.tsv beside this file; the test
// controls_table checks that the file still says what this prints.
//   numbrillo_controls [file]      writes the rows to the file, else prints them
//   numbrillo_controls --check file   fails, naming the first row that
//                                     differs, unless the file holds them

#include "core/random_source.h"
#include "exercises/catalogo.h"
#include "shell/applicazione.h"
#include "shell/form_avvio.h"
#include "shell/form_esercizio.h"
#include "shell/form_menu.h"
#include "support/fixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void row(QTextStream &out, const QString &screen, const QString &control, QRect place)
{
    out << screen << '\t' << control << '\t' << place.x() << '\t' << place.y() << '\t'
        << place.width() << '\t' << place.height() << '\n';
}

// The window itself first, as "window", then its controls in the order the
// screen made them. With `only`, the named control and those inside it alone.
void rows(QTextStream &out, QWidget *window, const QString &only = {})
{
    window->show();
    QCoreApplication::processEvents();
    const QString screen = window->objectName();
    QWidget *within = only.isEmpty() ? window : window->findChild<QWidget *>(only);
    if (!within) {
        std::fprintf(stderr, "no %s on %s\n", qPrintable(only), qPrintable(screen));
        std::exit(1);
    }
    if (only.isEmpty())
        row(out, screen, QStringLiteral("window"), {QPoint(), window->size()});
    else
        row(out, screen, only, {within->mapTo(window, QPoint()), within->size()});
    for (QWidget *w : within->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(window))
            continue;
        const QRect place(w->mapTo(window, QPoint()), w->size());
        if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            row(out, screen, QStringLiteral("menuBar"), place);
            for (QAction *entry : bar->actions())
                row(out, screen, entry->objectName(),
                    bar->actionGeometry(entry).translated(place.topLeft()));
        } else if (!w->objectName().isEmpty()) {
            row(out, screen, w->objectName(), place);
        }
    }
    window->close();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    preparaApplicazione(app);

    QString text;
    QTextStream out(&text);
    out << "# screen\tcontrol\tleft\ttop\twidth\theight\n";
    ClockSeededRandom random(1);
    RecordingPlayer player;
    Session session(random, player);
    rows(out, new FormAvvio(session.contesto));
    rows(out, new FormMenu(session.contesto));
    for (Esercizio esercizio :
         {Esercizio::Form1, Esercizio::Form2, Esercizio::Form3, Esercizio::Form4, Esercizio::Form5,
          Esercizio::Form6, Esercizio::Form7, Esercizio::Form8})
        rows(out, creaEsercizio(esercizio, session.contesto));
    // The drill's number pad, shown from the start at a whiteboard and at the
    // first touch elsewhere, in the same place.
    Session lavagna(random, player);
    lavagna.contesto.lavagna = true;
    rows(out, creaEsercizio(Esercizio::Form1, lavagna.contesto), QStringLiteral("Tastierino"));
    out.flush();

    if (argc < 2) {
        std::fputs(text.toUtf8().constData(), stdout);
        return 0;
    }
    const bool check = argc == 3 && qstrcmp(argv[1], "--check") == 0;
    QFile file(QString::fromLocal8Bit(argv[check ? 2 : 1]));
    if (check) {
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 1;
        }
        const QStringList kept = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        const QStringList now = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < std::max(kept.size(), now.size()); ++i) {
            const QString was = kept.value(i), is = now.value(i);
            if (was != is) {
                std::fprintf(stderr,
                             "%s is out of date at line %lld:\n  kept: %s\n  now:  %s\n"
                             "build the target controls_tsv to write it again\n",
                             argv[2], static_cast<long long>(i + 1), qPrintable(was),
                             qPrintable(is));
                return 1;
            }
        }
        return 0;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
