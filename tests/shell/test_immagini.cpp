#include "shell/immagini.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

// The pictures compiled into the program: each one a picture of its own, in
// the size the screens draw it at.
class TestImmagini : public QObject
{
    Q_OBJECT

private slots:
    void disegnate_data();
    void disegnate();
    void tutteDiverse();
};

void TestImmagini::disegnate_data()
{
    QTest::addColumn<Immagini::Immagine>("immagine");
    QTest::newRow("bird") << Immagini::Uccellino;
    QTest::newRow("smiling face") << Immagini::FacciaSorridente;
    QTest::newRow("laughing face") << Immagini::FacciaRidente;
    QTest::newRow("sad face") << Immagini::FacciaTriste;
    QTest::newRow("stop hand") << Immagini::Stop;
    QTest::newRow("bin") << Immagini::Cestino;
    QTest::newRow("tick") << Immagini::Spunta;
}

void TestImmagini::disegnate()
{
    QFETCH(Immagini::Immagine, immagine);
    const QImage disegno = Immagini::pixmap(immagine).toImage();
    QCOMPARE(disegno.size(), QSize(32, 32));
    // Drawn, on a see-through ground.
    int pieni = 0;
    for (int y = 0; y < disegno.height(); ++y)
        for (int x = 0; x < disegno.width(); ++x)
            pieni += qAlpha(disegno.pixel(x, y)) == 255;
    QVERIFY(pieni > 0);
    QVERIFY(pieni < 32 * 32);

    // Read once: asked again, the same picture, which the icon engine's scaled
    // copies are keyed by.
    QCOMPARE(Immagini::pixmap(immagine).cacheKey(), Immagini::pixmap(immagine).cacheKey());

    const QIcon icona = Immagini::icona(immagine);
    QCOMPARE(icona.availableSizes(), QList<QSize>{QSize(32, 32)});
    QCOMPARE(icona.pixmap(32, 32).toImage().convertToFormat(disegno.format()), disegno);
}

void TestImmagini::tutteDiverse()
{
    const QList<Immagini::Immagine> tutte{Immagini::Uccellino,     Immagini::FacciaSorridente,
                                          Immagini::FacciaRidente, Immagini::FacciaTriste,
                                          Immagini::Stop,          Immagini::Cestino,
                                          Immagini::Spunta};
    for (int i = 0; i < tutte.size(); ++i)
        for (int j = i + 1; j < tutte.size(); ++j)
            QVERIFY2(Immagini::pixmap(tutte[i]).toImage() != Immagini::pixmap(tutte[j]).toImage(),
                     qPrintable(QStringLiteral("pictures %1 and %2").arg(i).arg(j)));
}

QTEST_MAIN(TestImmagini)
#include "test_immagini.moc"
