/*
 * Tests the layout helpers: the conversion from twips, the setters and reader of a widget's
 * colours, and two controls, ColorArea and ClickableLabel. The conversions are checked on plain
 * numbers and the colour setters through the palette. ColorArea is also read back from the screen,
 * so that test needs its window exposed first, while the two kinds of label are rendered off
 * screen and compared as images.
 */
#include "shell/impaginazione.h"

#include "shell/controls/clickable_label.h"
#include "shell/controls/color_area.h"
#include "support/screens.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <memory>

// The layouts' twips as whole pixels: 15 twips to a pixel, halves rounded up.
class TestImpaginazione : public QObject
{
    Q_OBJECT

private slots:
    void daTwips_data();
    void daTwips();
    void rettangoloTwips();
    void areaPaintsItsColour();
    void coloursOfABox();
    void clickableLabelDrawnAsAPlainLabel_data();
    void clickableLabelDrawnAsAPlainLabel();
};

void TestImpaginazione::daTwips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("just below half a pixel") << 7 << 0;
    // Fifteen is odd, so no whole number of twips falls exactly on a half: 7 / 15 is 0.47 and
    // gives 0, 8 / 15 is 0.53 and gives 1.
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
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside this class.
    QCOMPARE(::daTwips(twips), pixels);
}

void TestImpaginazione::rettangoloTwips()
{
    QCOMPARE(::rettangoloTwips(600, 720, 6735, 1215), QRect(40, 48, 449, 81));
    // Left, top, width and height are each converted on their own: 5000 / 15 is 333.3 and gives
    // 333, 732 / 15 is 48.8 and gives 49.
    QCOMPARE(::rettangoloTwips(2160, 5400, 5000, 732), QRect(144, 360, 333, 49));
}

// The exercise area: its colour reported and painted beneath its children,
// whose palettes a new colour leaves alone.
void TestImpaginazione::areaPaintsItsColour()
{
    ColorArea area(ColoreDiProgetto);
    area.resize(100, 60);
    auto *child = new QLabel(QStringLiteral("8"), &area);
    child->setGeometry(40, 20, 20, 20);
    const QPalette before = child->palette();
    QCOMPARE(backgroundColour(&area), ColoreDiProgetto);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    // What the window shows, not a fresh rendering: a new colour must be
    // repainted there by itself.
    const auto onScreen = [&area](QPoint at) {
        // The mask drops the alpha byte, leaving 0xRRGGBB to compare with a Colore.
        return area.screen()->grabWindow(area.winId()).toImage().pixel(at) & 0xFFFFFF;
    };
    for (const Colore colore : {Colore(0xC04000), Colore(0x0000FF)}) {
        area.setColor(colore);
        QCOMPARE(backgroundColour(&area), colore);
        // The repaint comes through the event loop, so the first corner is polled until it
        // changes. The opposite corner, the last pixel of 100 by 60, is then read at once. Both
        // points lie outside the child, which would otherwise cover the ground.
        QTRY_COMPARE(onScreen({2, 2}), colore);
        QCOMPARE(onScreen({99, 59}), colore);
        QCOMPARE(child->palette(), before);
    }
}

void TestImpaginazione::coloursOfABox()
{
    QLabel box(QStringLiteral("25"));
    impostaColori(&box, 0xFF0000, Bianco);
    QVERIFY(box.autoFillBackground());
    QCOMPARE(backgroundColour(&box), Colore(0xFF0000));
    QCOMPARE(box.palette().color(box.foregroundRole()), QColor(Qt::white));

    // The same colours again, or a new one for one role, keep the other.
    impostaColori(&box, 0xFF0000, Bianco);
    impostaSfondo(&box, Bianco);
    QCOMPARE(backgroundColour(&box), Bianco);
    QCOMPARE(box.palette().color(box.foregroundRole()), QColor(Qt::white));
    impostaColori(&box, Bianco, Nero);
    QCOMPARE(backgroundColour(&box), Bianco);
    QCOMPARE(box.palette().color(box.foregroundRole()), QColor(Qt::black));

    // A colour the box only inherits is still made its own.
    QWidget parent;
    // The parent gets the colour first, so the child already shows it by inheritance when asked to
    // take the same one. Turning the parent yellow then tells the two cases apart: a setter that
    // skipped a colour already showing would leave the child following its parent.
    impostaSfondo(&parent, 0x00C000);
    auto *child = new QLabel(&parent);
    impostaSfondo(child, 0x00C000);
    impostaSfondo(&parent, 0xFFFF00);
    QCOMPARE(backgroundColour(child), Colore(0x00C000));
}

void TestImpaginazione::clickableLabelDrawnAsAPlainLabel_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<QString>("text");
    // Alignments travel through the table as int and are turned back into Qt::Alignment when the
    // label is set up.
    const int centred = int(Qt::AlignCenter);
    const int top = int(Qt::AlignHCenter | Qt::AlignTop);
    QTest::newRow("tile") << 24.0 << centred << true << true << QStringLiteral(" 90");
    QTest::newRow("grid box") << 18.0 << top << false << true << QStringLiteral("990");
    QTest::newRow("too wide") << 18.0 << top << false << true << QStringLiteral("12.345");
    QTest::newRow("words") << 12.0 << top << true << false << QStringLiteral("a b c d e f g h");
    QTest::newRow("left") << 12.0 << int(Qt::AlignLeft | Qt::AlignTop) << true << true
                          << QStringLiteral("1.000");
    QTest::newRow("empty") << 12.0 << top << true << true << QString();
}

// Pixel for pixel, whatever the focus policy makes QLabel do.
void TestImpaginazione::clickableLabelDrawnAsAPlainLabel()
{
    QFETCH(double, points);
    QFETCH(int, alignment);
    QFETCH(bool, wrap);
    QFETCH(bool, frame);
    QFETCH(QString, text);
    QImage shots[2];
    // Round 0 builds the plain QLabel that serves as reference, round 1 the ClickableLabel.
    // Everything after the construction is shared, so a difference between the images can only
    // come from the class.
    for (int k = 0; k < 2; ++k) {
        std::unique_ptr<QLabel> label(k ? new ClickableLabel : new QLabel);
        label->resize(57, 49);
        label->setFont(carattere("MS Sans Serif", points));
        label->setAlignment(Qt::Alignment(alignment));
        label->setWordWrap(wrap);
        if (frame)
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
        impostaColori(label.get(), 0x0000FF, Bianco);
        label->setText(text);
        // grab() renders the widget without showing it, so neither window exposure nor real focus
        // plays a part.
        shots[k] = label->grab().toImage();
    }
    QCOMPARE(shots[1], shots[0]);
}

QTEST_MAIN(TestImpaginazione)
#include "test_impaginazione.moc"
