#include "core/associative/numero_locale.h"
#include "core/feedback/modulo_colori_suoni.h"
#include "core/numero_testo.h"
#include "core/pair_grid/coppie.h"
#include "core/random_source.h"

#include <QTest>

class BenchNumbrillo : public QObject
{
    Q_OBJECT

private slots:
    void testoInNumeroOnAMillionCharacters_data();
    void testoInNumeroOnAMillionCharacters();
    void coloreCasuale();
    void pairGridBoard();
    void localeNumberRoundTrip();
};

void BenchNumbrillo::testoInNumeroOnAMillionCharacters_data()
{
    QTest::addColumn<QString>("text");
    QString blanks(1'000'000, QLatin1Char(' '));
    blanks[999'999] = QLatin1Char('4');
    QTest::newRow("blanks then a digit") << blanks;
    QTest::newRow("digits") << QString(1'000'000, QLatin1Char('7'));
    QTest::newRow("digits after a point") << QStringLiteral("0.") + QString(999'998, u'3');
}

void BenchNumbrillo::testoInNumeroOnAMillionCharacters()
{
    QFETCH(QString, text);
    double value = 0;
    QBENCHMARK
    {
        value = TestoInNumero(text);
    }
    QVERIFY(value >= 0);
}

void BenchNumbrillo::coloreCasuale()
{
    // Colours draw no cue: the player is never called.
    struct Silent final : CuePlayer
    {
        void play(Cue) override {}
    } silent;
    ClockSeededRandom source(1);
    ModuloColoriSuoni moduloColoriSuoni(source, silent);
    Colore colour = 0;
    QBENCHMARK
    {
        colour ^= moduloColoriSuoni.ColoreCasuale();
    }
    Q_UNUSED(colour);
}

void BenchNumbrillo::pairGridBoard()
{
    ClockSeededRandom source(1);
    Coppie coppie(CoppieDel100);
    QBENCHMARK
    {
        coppie.nuovoTabellone(source);
    }
}

void BenchNumbrillo::localeNumberRoundTrip()
{
    const NumeroLocale numeri(QLocale(QLocale::Italian, QLocale::Italy));
    QBENCHMARK
    {
        for (int n = 0; n <= 27000; n += 100)
            QVERIFY(numeri.leggi(numeri.formatta(n)).has_value());
    }
}

QTEST_GUILESS_MAIN(BenchNumbrillo)
#include "bench_numbrillo.moc"
