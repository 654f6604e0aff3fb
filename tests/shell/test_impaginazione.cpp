#include "shell/impaginazione.h"

#include <QTest>

// The layouts' twips as whole pixels: 15 twips to a pixel, halves rounded up.
class TestImpaginazione : public QObject
{
    Q_OBJECT

private slots:
    void daTwips_data();
    void daTwips();
    void rettangoloTwips();
};

void TestImpaginazione::daTwips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("just below half a pixel") << 7 << 0;
    QTest::newRow("half a pixel rounds up") << 8 << 1;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("just below one and a half") << 22 << 1;
    QTest::newRow("one and a half rounds up") << 23 << 2;
    QTest::newRow("menu button height") << 732 << 49;
    QTest::newRow("frame left edge") << 7920 << 528;
    QTest::newRow("title screen width") << 10530 << 702;
}

void TestImpaginazione::daTwips()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(::daTwips(twips), pixels);
}

void TestImpaginazione::rettangoloTwips()
{
    QCOMPARE(::rettangoloTwips(600, 720, 6735, 1215), QRect(40, 48, 449, 81));
    QCOMPARE(::rettangoloTwips(2160, 5400, 5000, 732), QRect(144, 360, 333, 49));
}

QTEST_MAIN(TestImpaginazione)
#include "test_impaginazione.moc"
