#include "shell/scala.h"

#include <QTest>

#include <cmath>
#include <limits>

// The layout is 702 x 605 pixels as designed.
class TestDisplayScale : public QObject
{
    Q_OBJECT

private slots:
    void factor_data();
    void factor();
    void environment_data();
    void environment();
    void page_data();
    void page();
};

void TestDisplayScale::factor_data()
{
    QTest::addColumn<QSize>("pixel");
    QTest::addColumn<double>("desktop");
    QTest::addColumn<bool>("adatta");
    QTest::addColumn<double>("factor");
    QTest::newRow("1024x768 as designed") << QSize(1024, 768) << 1.0 << false << 1.0;
    QTest::newRow("1920x1080 as designed") << QSize(1920, 1080) << 1.0 << false << 1.0;
    QTest::newRow("smaller than the layout stays as designed")
        << QSize(640, 480) << 1.0 << false << 1.0;
    QTest::newRow("desktop factor that fits stays") << QSize(3840, 2160) << 2.0 << false << 2.0;
    QTest::newRow("desktop factor that fits exactly stays")
        << QSize(1404, 1210) << 2.0 << false << 2.0;
    QTest::newRow("desktop factor too large is lowered in eighths")
        << QSize(1024, 768) << 2.0 << false << 1.25;
    QTest::newRow("desktop factor lowered no further than 1")
        << QSize(640, 480) << 2.0 << false << 1.0;
    QTest::newRow("desktop factor below 1 stays") << QSize(1024, 768) << 0.5 << false << 0.5;
    QTest::newRow("adatta 1024x768") << QSize(1024, 768) << 1.0 << true << 1.25;
    QTest::newRow("adatta 1920x1080, height decides") << QSize(1920, 1080) << 1.0 << true << 1.75;
    QTest::newRow("adatta 3840x2160") << QSize(3840, 2160) << 1.0 << true << 3.5;
    QTest::newRow("adatta portrait, width decides") << QSize(1080, 1920) << 1.0 << true << 1.5;
    QTest::newRow("adatta exact fit") << QSize(1404, 1210) << 1.0 << true << 2.0;
    QTest::newRow("adatta ignores the desktop factor") << QSize(3840, 2160) << 2.0 << true << 3.5;
    QTest::newRow("adatta shrinks a small display") << QSize(640, 480) << 1.0 << true << 0.75;
}

void TestDisplayScale::factor()
{
    QFETCH(QSize, pixel);
    QFETCH(double, desktop);
    QFETCH(bool, adatta);
    QFETCH(double, factor);
    QCOMPARE(fattoreDiScala(pixel, desktop, adatta), factor);
    // Any factor other than the designed size keeps the layout on the display.
    if (factor != 1.0 && desktop >= 1.0) {
        const QSizeF scaled = QSizeF(areaDisegno) * factor;
        QVERIFY(scaled.width() <= pixel.width() && scaled.height() <= pixel.height());
    }
}

void TestDisplayScale::environment_data()
{
    QTest::addColumn<QByteArray>("present");
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("wanted");
    QTest::addColumn<double>("result");
    QTest::newRow("not set") << QByteArray() << 1.0 << 3.5 << 3.5;
    QTest::newRow("set by the desktop") << QByteArray("2") << 2.0 << 1.25 << 1.25;
    QTest::newRow("with a screen factor from the dpi") << QByteArray() << 2.0 << 1.25 << 0.625;
    QTest::newRow("set and a screen factor") << QByteArray("1.5") << 3.0 << 1.5 << 0.75;
    QTest::newRow("not a number") << QByteArray("abc") << 1.0 << 2.0 << 2.0;
}

void TestDisplayScale::environment()
{
    QFETCH(QByteArray, present);
    QFETCH(double, current);
    QFETCH(double, wanted);
    QFETCH(double, result);
    QCOMPARE(variabileDiScala(present, current, wanted).toDouble(), result);
}

// A browser's window in CSS pixels and its device pixels to the CSS pixel (a
// zoom changes both), and the expected factor in device pixels per layout pixel.
void TestDisplayScale::page_data()
{
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("device");
    QTest::newRow("1024x768") << QSizeF(1024, 768) << 1.0 << 1.25;
    QTest::newRow("1024x768 at twice the density") << QSizeF(1024, 768) << 2.0 << 2.5;
    QTest::newRow("1280x720 at 150%, height decides") << QSizeF(1280, 720) << 1.5 << 1.75;
    QTest::newRow("zoomed to 110%") << QSizeF(1163, 654) << 1.1 << 1.125;
    QTest::newRow("zoomed out to 80%") << QSizeF(1280, 960) << 0.8 << 1.25;
    // 688 CSS pixels at 1.1 are 756.8 device pixels, ten eighths 756.25.
    QTest::newRow("only whole device pixels") << QSizeF(2000, 688) << 1.1 << 1.125;
    QTest::newRow("portrait tablet, width decides") << QSizeF(800, 1280) << 2.0 << 2.25;
    QTest::newRow("no ratio told") << QSizeF(1024, 768) << 0.0 << 1.25;
    QTest::newRow("ratio not a number")
        << QSizeF(1024, 768) << std::numeric_limits<double>::quiet_NaN() << 1.25;
}

void TestDisplayScale::page()
{
    QFETCH(QSizeF, window);
    QFETCH(double, ratio);
    QFETCH(double, device);
    const double css = ratio > 0 ? ratio : 1.0;
    const double factor = fattoreDellaPagina(window, ratio);
    QCOMPARE(factor * css, device);
    // The canvas, the design area at that factor, lies inside the window.
    const QSizeF canvas = QSizeF(areaDisegno) * factor;
    QVERIFY(canvas.width() <= window.width() && canvas.height() <= window.height());
}

QTEST_GUILESS_MAIN(TestDisplayScale)
#include "test_scala.moc"
