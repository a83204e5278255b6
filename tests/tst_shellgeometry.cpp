// The main window's geometry: the numbers as stored, the size computed from the layout,
// the load steps on different screens, the settings file with garbage in it, and the
// close handler reached by every exit.
#include "mainwindow/WindowGeometry.h"
#include "TestProgram.h"

#include "mainwindow/ShellRules.h"
#include "platform/qt/QtSettingsStore.h"
#include "widgets/ImageControl.h"
#include "widgets/ThreeDButton.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <cmath>

namespace {

// Every geometry key sits under this group in the fake settings map, so store() and stored() use
// the same entries the window reads at load and writes at close.
const QString kPrefix = QStringLiteral("VantorraAds/Settings/");
// The order in which a full close writes the four keys; tests compare the fake's write log against
// this list, so a reordered write fails them.
const QStringList kKeysInOrder = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};

// Seeds a value before the window is made, as if a previous run had stored it; values are text,
// just as the settings file holds them.
void store(TestProgram& p, const QString& key, const QString& value)
{
    p.fake.settings.values.insert(kPrefix + key, value);
}

QString stored(TestProgram& p, const QString& key)
{
    return p.fake.settings.values.value(kPrefix + key);
}

// Shows the window and waits until the platform has given it its frame and the load
// step's size has been set again to include it.
void showAndSettle(Form1* f, const QSize& frameSize)
{
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    // The frame size only appears once the window system has decorated the window, so this polls
    // until it matches, e.g. 798 x 616 pixels for 11965 x 9235 twips at 15 twips per pixel.
    QTRY_COMPARE(f->frameGeometry().size(), frameSize);
}

} // namespace

// Each slot ending in _data feeds rows to the slot of the same name; the others build a fresh
// TestProgram with a fake screen and settings, so state passes between runs only through a
// settings file a test creates itself.
class TestShellGeometry : public QObject
{
    Q_OBJECT

private slots:
    // ---- numbers as stored ----

    void singleTextIsShortest_data()
    {
        // Each row pairs a float with the shortest text that reads back as exactly that float.
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 11965.0f << "11965";
        QTest::newRow("zero") << 0.0f << "0";
        // Negative zero is written without its sign.
        QTest::newRow("negative zero") << -0.0f << "0";
        QTest::newRow("negative") << -120.0f << "-120";
        QTest::newRow("one decimal") << 819.2f << "819.2";
        QTest::newRow("half") << 12000.5f << "12000.5";
        // One third needs eight significant digits to read back as the same single; fewer digits
        // would give a different float.
        QTest::newRow("third") << 1.0f / 3.0f << "0.33333334";
        QTest::newRow("ten million") << 1e7f << "10000000";
        // Past the plain range the text switches to exponent form.
        QTest::newRow("huge") << 1e20f << "1e+20";
    }

    void singleTextIsShortest()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(singleText(value), text);
        // What is written reads back as the same value.
        const auto back = ::parseSingle(text);
        QVERIFY(back.has_value());
        // "0" parses to positive zero, so a zero input of either sign is compared against positive
        // zero.
        QCOMPARE(*back, value == 0.0f ? 0.0f : value);
    }

    void parseSingle_data()
    {
        // The rows mark which texts count as a number; value is only checked for those.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<float>("value");
        QTest::newRow("whole") << "11965" << true << 11965.0f;
        // Surrounding blanks are accepted, but any other leftover text, such as "12abc" or a
        // second number, makes the whole text no number.
        QTest::newRow("blanks around") << "  450 " << true << 450.0f;
        QTest::newRow("negative") << "-120" << true << -120.0f;
        QTest::newRow("fraction") << "819.2" << true << 819.2f;
        QTest::newRow("exponent") << "1.5e3" << true << 1500.0f;
        QTest::newRow("empty") << "" << false << 0.0f;
        QTest::newRow("blanks only") << "   " << false << 0.0f;
        QTest::newRow("word") << "abc" << false << 0.0f;
        QTest::newRow("trailing letters") << "12abc" << false << 0.0f;
        QTest::newRow("two numbers") << "1 2" << false << 0.0f;
        // Non-finite values and magnitudes beyond the largest single (about 3.4e38) are rejected
        // rather than returned as infinity.
        QTest::newRow("not a number") << "nan" << false << 0.0f;
        QTest::newRow("infinity") << "inf" << false << 0.0f;
        QTest::newRow("beyond single") << "1e39" << false << 0.0f;
        QTest::newRow("beyond single, negative") << "-1e39" << false << 0.0f;
    }

    void parseSingle()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(float, value);
        const auto parsed = ::parseSingle(text);
        QCOMPARE(parsed.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*parsed, value);
    }

    // ---- the size computed from the layout ----

    void computedSize_data()
    {
        // Inputs are the picture's left and width and the status row's top and height in pixels;
        // outputs are the window's size in twips.
        QTest::addColumn<int>("imageLeft");
        QTest::addColumn<int>("imageWidth");
        QTest::addColumn<int>("statusTop");
        QTest::addColumn<int>("statusHeight");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The rows fit width = (imageLeft + imageWidth) * 15 + 400 and height = (statusTop +
        // statusHeight) * 15 + 1300: here (328 + 443) * 15 + 400 = 11965 and (504 + 25) * 15 +
        // 1300 = 9235.
        QTest::newRow("design layout") << 328 << 443 << 504 << 25 << 11965 << 9235;
        // With no controls only the fixed 400 and 1300 twips remain.
        QTest::newRow("nothing") << 0 << 0 << 0 << 0 << 400 << 1300;
        // 57 more pixels of picture add 57 * 15 = 855 twips of width; the height is unchanged.
        QTest::newRow("wider picture") << 328 << 500 << 504 << 25 << 12820 << 9235;
        QTest::newRow("lower status row") << 328 << 443 << 520 << 30 << 11965 << 9550;
    }

    void computedSize()
    {
        QFETCH(int, imageLeft);
        QFETCH(int, imageWidth);
        QFETCH(int, statusTop);
        QFETCH(int, statusHeight);
        QFETCH(int, width);
        QFETCH(int, height);
        QCOMPARE(computedWidthTwips(imageLeft, imageWidth), width);
        QCOMPARE(computedHeightTwips(statusTop, statusHeight), height);
    }

    void computedSizeReadsTheControlsAtRunTime()
    {
        TestProgram p;
        Form1* f = p.make();
        // Widening Image1 to 500 pixels after the window is made must give the "wider picture"
        // row's 12820, so the width is taken from the live control; the picture's own top and
        // height do not enter the 9235 height, which follows the status row.
        f->Image1->setGeometry(328, -8, 500, 563);
        f->windowGeometry().SizeAndPlaceWindow();
        QCOMPARE(f->Width(), 12820.0);
        QCOMPARE(f->Height(), 9235.0);
    }

    // ---- where a window may be placed ----

    void placeOnScreens_data()
    {
        // frame is the stored outer rectangle, usableAreas the screens' usable rectangles, place
        // the top-left the window gets; the primary usable area passed in is 1024 x 740 at the
        // origin.
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QVector<QRect>>("usableAreas");
        QTest::addColumn<QPoint>("place");
        const QVector<QRect> one{QRect(0, 0, 1024, 768)};
        const QVector<QRect> two{QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};
        const QVector<QRect> panelAbove{QRect(0, 28, 1024, 740)};
        // Any frame that does not lie wholly inside one usable area gets this area's corner.
        const QRect fallback(0, 0, 1024, 740);
        QTest::newRow("on the screen") << QRect(100, 50, 798, 616) << one << QPoint(100, 50);
        QTest::newRow("the whole screen") << QRect(0, 0, 1024, 768) << one << QPoint(0, 0);
        // Fits exactly: 226 + 798 = 1024 and 152 + 616 = 768, so the right and bottom edges touch
        // the screen's.
        QTest::newRow("in the bottom right corner") << QRect(226, 152, 798, 616) << one << QPoint(226, 152);
        QTest::newRow("partly off to the left") << QRect(-700, 50, 798, 616) << one << fallback.topLeft();
        // Being partly on the screen is not enough: one pixel of overlap still falls back.
        QTest::newRow("one pixel on") << QRect(1023, 767, 798, 616) << one << fallback.topLeft();
        // 227 + 798 = 1025 passes the 1024-pixel edge by one.
        QTest::newRow("one pixel over the right edge") << QRect(227, 0, 798, 616) << one << fallback.topLeft();
        // 153 + 616 = 769 passes the 768-pixel edge by one.
        QTest::newRow("one pixel over the bottom edge") << QRect(0, 153, 798, 616) << one << fallback.topLeft();
        // A frame stored by a run whose window system reported only the frame's own offset
        // (-3, -30 pixels): the title bar and the menu bar would be above the screen.
        QTest::newRow("title bar above the screen") << QRect(-3, -30, 806, 633) << one << fallback.topLeft();
        QTest::newRow("right of the screen") << QRect(1024, 0, 798, 616) << one << fallback.topLeft();
        QTest::newRow("far below") << QRect(0, 20000, 798, 616) << one << fallback.topLeft();
        QTest::newRow("left of the screen") << QRect(-1000, 0, 800, 600) << one << fallback.topLeft();
        QTest::newRow("larger than the screen") << QRect(0, 0, 1100, 800) << one << fallback.topLeft();
        QTest::newRow("on the second screen") << QRect(1500, 100, 798, 616) << two << QPoint(1500, 100);
        QTest::newRow("beyond the second screen") << QRect(2400, 100, 798, 616) << two << fallback.topLeft();
        // Fitting the union of two screens does not count; the frame must sit within a single
        // screen's area.
        QTest::newRow("across both screens") << QRect(600, 100, 798, 616) << two << fallback.topLeft();
        QTest::newRow("below a panel") << QRect(0, 28, 798, 616) << panelAbove << QPoint(0, 28);
        // The usable area starts at y = 28, leaving out the panel, so a frame at y = 0 overlaps it
        // and falls back.
        QTest::newRow("over a panel") << QRect(0, 0, 798, 616) << panelAbove << fallback.topLeft();
        // With no screen areas known the stored place is returned as it is, even far to the left.
        QTest::newRow("no screens known") << QRect(-5000, 0, 798, 616) << QVector<QRect>() << QPoint(-5000, 0);
    }

    void placeOnScreens()
    {
        QFETCH(QRect, frame);
        QFETCH(QVector<QRect>, usableAreas);
        QFETCH(QPoint, place);
        QCOMPARE(::placeOnScreens(frame, usableAreas, QRect(0, 0, 1024, 740)), place);
    }

    void placeOnScreensFallsBackToTheUsableArea()
    {
        const QVector<QRect> areas{QRect(0, 28, 1024, 740)};
        // The fallback is the primary usable area's top-left, here (0, 28) because a panel sits
        // above.
        QCOMPARE(::placeOnScreens(QRect(5000, 5000, 10, 10), areas, QRect(0, 28, 1024, 740)), QPoint(0, 28));
        // No usable area of the primary screen known: the first screen's corner.
        QCOMPARE(::placeOnScreens(QRect(5000, 5000, 10, 10), areas, QRect()), QPoint(0, 28));
    }

    // ---- first start ----

    void firstStartOn800x600CoversTheScreen()
    {
        TestProgram p;
        // 800 x 600 pixels at 15 twips per pixel is 12000 x 9000 twips, the size the window takes
        // here, so it covers the whole screen.
        p.fake.screen.setPixels(800, 600);
        p.writeMedia({"55VaVa00.jpg"});
        Form1* f = p.start();
        QVERIFY(f);
        QCOMPARE(f->Width(), 12000.0);
        QCOMPARE(f->Height(), 9000.0);
        QCOMPARE(f->Left(), 0.0);
        QCOMPARE(f->Top(), 0.0);
        QCOMPARE(f->frameGeometry(), QRect(0, 0, 800, 600));
        // The hide-status command is offered here; on the 1024 x 768 start below it is not.
        QVERIFY(f->mnuHideStatus->isVisible());
        QVERIFY(f->menuBar()->actions().contains(f->mnuHideStatus));
        // Starting writes nothing to the settings; the writes happen at close.
        QVERIFY(p.fake.settings.writes.isEmpty());
    }

    void firstStartOn1024x768TakesTheComputedSize()
    {
        TestProgram p;
        p.fake.screen.setPixels(1024, 768);
        p.writeMedia({"55VaVa00.jpg"});
        Form1* f = p.start();
        QVERIFY(f);
        // On a larger screen the layout's computed 11965 x 9235 twips are used, which become 798 x
        // 616 pixels (797.7 and 615.7 rounded).
        QCOMPARE(f->Width(), 11965.0);
        QCOMPARE(f->Height(), 9235.0);
        QCOMPARE(f->Left(), 0.0);
        QCOMPARE(f->Top(), 0.0);
        QCOMPARE(f->frameGeometry(), QRect(0, 0, 798, 616));
        QVERIFY(!f->mnuHideStatus->isVisible());
    }

    void sizeIncludesTheFrameOnceShown()
    {
        TestProgram p;
        p.fake.screen.setPixels(1024, 768);
        Form1* f = p.make();
        f->windowGeometry().SizeAndPlaceWindow();
        showAndSettle(f, QSize(798, 616));
        // The window has a frame now; the client area gave way to it.
        QVERIFY(f->geometry().width() <= 798);
        // The twip size still reports 11965 x 9235, the outer frame's size rather than the
        // shrunken client area.
        QCOMPARE(f->Width(), 11965.0);
        QCOMPARE(f->Height(), 9235.0);
        QCOMPARE(f->frameGeometry().topLeft(), QPoint(0, 0));
    }

    // ---- stored values ----

    void storedSizeOnlyOn800x600_data()
    {
        // commandOffered says both whether the hide-status command shows and whether the stored
        // size wins over the computed one.
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<double>("twipsPerPixel");
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<bool>("commandOffered");
        // 10500 x 7500 twips at 15 twips per pixel is 700 x 500 pixels.
        QTest::newRow("800 x 600") << 800 << 600 << 15.0 << QSize(700, 500) << true;
        QTest::newRow("1024 x 768") << 1024 << 768 << 15.0 << QSize(798, 616) << false;
        // 640 x 480 at 15 twips per pixel is 9600 x 7200 twips, not the design's screen, so the
        // computed size is used.
        QTest::newRow("640 x 480") << 640 << 480 << 15.0 << QSize(798, 616) << false;
        // At 12 twips per pixel an 800 x 600 screen is only 9600 x 7200 twips, so the stored size
        // is ignored and the computed 11965 x 9235 gives 997 x 770 pixels (997.1 and 769.6
        // rounded).
        QTest::newRow("800 x 600 large fonts") << 800 << 600 << 12.0 << QSize(997, 770) << false;
        // 1000 x 750 pixels at 12 twips per pixel is again 12000 x 9000 twips, so the stored size
        // is kept: 10500 / 12 = 875 and 7500 / 12 = 625.
        QTest::newRow("1000 x 750 large fonts") << 1000 << 750 << 12.0 << QSize(875, 625) << true;
    }

    void storedSizeOnlyOn800x600()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, screenHeight);
        QFETCH(double, twipsPerPixel);
        QFETCH(QSize, frameSize);
        QFETCH(bool, commandOffered);
        TestProgram p;
        p.fake.screen.setPixels(screenWidth, screenHeight, twipsPerPixel);
        store(p, "MainWidth", "10500");
        store(p, "MainHeight", "7500");
        Form1* f = p.make();
        f->windowGeometry().SizeAndPlaceWindow();
        QCOMPARE(f->frameGeometry().size(), frameSize);
        QCOMPARE(f->mnuHideStatus->isVisible(), commandOffered);
        if (commandOffered) {
            QCOMPARE(f->Width(), 10500.0);
            QCOMPARE(f->Height(), 7500.0);
        } else {
            QCOMPARE(f->Width(), 11965.0);
            QCOMPARE(f->Height(), 9235.0);
        }
    }

    void positionUsedWhereTheWindowFits_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<double>("twipsPerPixel");
        // left and top are stored text in twips; framePos is where the frame lands in pixels,
        // leftTwips and topTwips what Left() and Top() then report.
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QPoint>("framePos");
        QTest::addColumn<double>("leftTwips");
        QTest::addColumn<double>("topTwips");
        QTest::newRow("800 x 600, stored size") << 800 << 600 << 15.0 << "1500" << "750" << QPoint(100, 50) << 1500.0 << 750.0;
        QTest::newRow("1024 x 768") << 1024 << 768 << 15.0 << "1500" << "750" << QPoint(100, 50) << 1500.0 << 750.0;
        // 750 / 12 = 62.5, which lands on 63.
        QTest::newRow("large fonts") << 1280 << 1024 << 12.0 << "1500" << "750" << QPoint(125, 63) << 1500.0 << 750.0;
        // At 12 twips per pixel the computed window is 997 x 770 pixels, taller than the 768-pixel
        // screen, so no stored place can fit and it goes to (0, 0).
        QTest::newRow("large fonts, too low to fit") << 1024 << 768 << 12.0 << "1500" << "750" << QPoint(0, 0) << 0.0 << 0.0;
        // 1507.5 / 15 = 100.5 becomes 101 and 14 / 15 becomes 1, yet Left() still reports the
        // stored 1507.5 rather than 101 * 15 = 1515.
        QTest::newRow("fraction") << 1024 << 768 << 15.0 << "1507.5" << "14" << QPoint(101, 1) << 1507.5 << 14.0;
        QTest::newRow("partly off to the left") << 1024 << 768 << 15.0 << "-3000" << "0" << QPoint(0, 0) << 0.0 << 0.0;
        // -45 and -450 twips are -3 and -30 pixels, the frame-offset case of placeOnScreens that
        // puts the title bar above the screen.
        QTest::newRow("frame offset of a Wayland run") << 1024 << 768 << 15.0 << "-45" << "-450" << QPoint(0, 0) << 0.0 << 0.0;
        // 2400 / 15 = 160, and 160 + 616 = 776 passes the 768-pixel bottom.
        QTest::newRow("bottom edge below the screen") << 1024 << 768 << 15.0 << "1500" << "2400" << QPoint(0, 0) << 0.0 << 0.0;
    }

    void positionUsedWhereTheWindowFits()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, screenHeight);
        QFETCH(double, twipsPerPixel);
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(QPoint, framePos);
        QFETCH(double, leftTwips);
        QFETCH(double, topTwips);
        TestProgram p;
        p.fake.screen.setPixels(screenWidth, screenHeight, twipsPerPixel);
        store(p, "MainLeft", left);
        store(p, "MainTop", top);
        // Only the 800 x 600 screen uses a stored size, so only its row stores one; 9000 x 6000
        // twips is 600 x 400 pixels.
        if (screenWidth == 800) {
            store(p, "MainWidth", "9000");
            store(p, "MainHeight", "6000");
        }
        Form1* f = p.make();
        f->windowGeometry().SizeAndPlaceWindow();
        QCOMPARE(f->frameGeometry().topLeft(), framePos);
        // Reported back as stored, so an unmoved window stores the same values again.
        QCOMPARE(f->Left(), leftTwips);
        QCOMPARE(f->Top(), topTwips);
    }

    void positionOnASecondScreenIsKept()
    {
        TestProgram p;
        p.fake.screen.setPixels(1024, 768);
        // A second screen to the right adds both its geometry and its usable area; placement goes
        // by the usable areas.
        p.fake.screen.screens.append(QRect(1024, 0, 1280, 1024));
        p.fake.screen.availableAreas.append(QRect(1024, 0, 1280, 1024));
        store(p, "MainLeft", "22500");   // 1500 pixels
        store(p, "MainTop", "1500");
        Form1* f = p.make();
        f->windowGeometry().SizeAndPlaceWindow();
        // 1500 pixels lies past the first screen's 1024, inside the second, so the place is kept
        // rather than pulled back.
        QCOMPARE(f->frameGeometry().topLeft(), QPoint(1500, 100));
    }

    // ---- the whole window on the usable area ----

    void firstStartKeepsClearOfPanels_data()
    {
        QTest::addColumn<QRect>("usable");
        QTest::addColumn<QRect>("frame");
        // An 800 x 600 screen: the design's screen size, cut to what the panels leave.
        QTest::newRow("no panel") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
        // In every row the expected frame equals the usable rectangle: the first start moves and
        // shrinks the 800 x 600 window to what the panels leave.
        QTest::newRow("panel at the bottom") << QRect(0, 0, 800, 570) << QRect(0, 0, 800, 570);
        QTest::newRow("panel at the top") << QRect(0, 32, 800, 568) << QRect(0, 32, 800, 568);
        QTest::newRow("panel on the left") << QRect(48, 0, 752, 600) << QRect(48, 0, 752, 600);
    }

    void firstStartKeepsClearOfPanels()
    {
        QFETCH(QRect, usable);
        QFETCH(QRect, frame);
        TestProgram p;
        p.fake.screen.setPixels(800, 600);
        p.fake.screen.available = usable;
        p.fake.screen.availableAreas = {usable};
        p.writeMedia({"55VaVa00.jpg"});
        Form1* f = p.start();
        QVERIFY(f);
        QTRY_COMPARE(f->frameGeometry(), frame);
        QCOMPARE(f->Width(), frame.width() * 15.0);
        // Height in twips is the fitted one, e.g. 570 * 15 = 8550 for the bottom-panel row.
        QCOMPARE(f->Height(), frame.height() * 15.0);
        QVERIFY(f->mnuHideStatus->isVisible());
        // What is stored at the end starts the next run in the same place.
        f->mnuExit->trigger();
        // For the top-panel row this is 32 * 15 = 480 twips.
        QCOMPARE(stored(p, "MainLeft"), singleText(float(frame.x() * 15)));
        QCOMPARE(stored(p, "MainTop"), singleText(float(frame.y() * 15)));
        QCOMPARE(stored(p, "MainHeight"), singleText(float(frame.height() * 15)));
    }

    // ---- a desktop where the program cannot place its windows (Wayland) ----

    void waylandNeitherMovesNorStoresThePosition()
    {
        // A real settings file read through QtSettingsStore, so the test can check what the close
        // leaves in it byte for byte.
        QTemporaryDir dir;
        const QString path = dir.path() + "/VantorraAds.conf";
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("[Settings]\nMainLeft=1500\nMainTop=750\nMainWidth=10500\nMainHeight=7500\n");
        }
        QtSettingsStore ini(path);
        TestProgram p;
        p.fake.settings.backing = &ini;
        p.fake.screen.setPixels(1024, 768);
        // The fake screen reports that the platform will not let the program place windows.
        p.fake.screen.placesWindows = false;
        p.writeMedia({"55VaVa00.jpg"});
        Form1* f = p.start();
        QVERIFY(f);
        showAndSettle(f, QSize(798, 616));
        // The stored 1500, 750 twips would be (100, 50) pixels; the window must not have been put
        // there.
        QVERIFY(f->frameGeometry().topLeft() != QPoint(100, 50));
        // The position is the window system's to choose.
        const QPoint before = f->pos();
        // Setting Left or Top reports failure and leaves the position as it was.
        QVERIFY(!f->windowGeometry().setLeft(3000));
        QVERIFY(!f->windowGeometry().setTop(3000));
        QCOMPARE(f->pos(), before);
        // The user makes it smaller; the size is stored, the position left as it was.
        f->resize(600, 450);
        QTRY_COMPARE(f->size(), QSize(600, 450));
        const QSize frameSize = f->frameGeometry().size();
        f->mnuExit->trigger();
        QVERIFY(p.fake.end.endedOrderly);
        // Only the size keys are written, in this order; left and top keep the file's original
        // lines.
        QCOMPARE(p.fake.settings.writes, QStringList({"MainWidth", "MainHeight"}));
        QFile in(path);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        QVERIFY2(bytes.contains("MainLeft=1500\n"), bytes.constData());
        QVERIFY2(bytes.contains("MainTop=750\n"), bytes.constData());
        // Sizes are stored as frame pixels times 15, in the shortest single text.
        QVERIFY2(bytes.contains("MainWidth=" + singleText(float(frameSize.width() * 15)).toLatin1() + "\n"), bytes.constData());
        QVERIFY2(bytes.contains("MainHeight=" + singleText(float(frameSize.height() * 15)).toLatin1() + "\n"), bytes.constData());
    }

    void waylandFirstRunStoresNoPosition()
    {
        TestProgram p;
        p.fake.screen.setPixels(1024, 768);
        p.fake.screen.placesWindows = false;
        p.writeMedia({"55VaVa00.jpg"});
        Form1* f = p.start();
        QVERIFY(f);
        f->mnuExit->trigger();
        // With no position to report, a first run stores none, not even the one it started at.
        QVERIFY(!p.fake.settings.values.contains(kPrefix + "MainLeft"));
        QVERIFY(!p.fake.settings.values.contains(kPrefix + "MainTop"));
        // The computed width goes out as singleText writes it, "11965".
        QCOMPARE(stored(p, "MainWidth"), QString("11965"));
    }

    void waylandOn800x600IsMaximised()
    {
        // The fake screen is the design's 800 x 600; the window is maximised on the platform's.
        TestProgram p;
        p.fake.screen.setPixels(800, 600);
        p.fake.screen.placesWindows = false;
        // A position stored from a run whose frame offset put the window above the screen, as in
        // the earlier rows.
        store(p, "MainLeft", "-45");
        store(p, "MainTop", "-450");
        p.writeMedia({"55VaVa00.jpg"});
        Form1* f = p.start();
        QVERIFY(f);
        // On the design's screen size a window that cannot be placed is maximised instead of being
        // sized to cover the screen.
        QVERIFY(f->isMaximized());
        QVERIFY(f->mnuHideStatus->isVisible());
        // The platform's maximised window: its usable area, not the stored or the screen's size.
        QTRY_COMPARE(f->frameGeometry(), f->screen()->availableGeometry());
        // WindowState() reports 2 for maximised, 1 for minimised and 0 for normal, as the other
        // tests show.
        QCOMPARE(f->WindowState(), 2);
        // The load step's refit, run on the platform's events, does not take it out of the
        // maximised state.
        QCoreApplication::processEvents();
        QVERIFY(f->isMaximized());
        f->mnuExit->trigger();
        // The position the program never applied is written back unchanged.
        QCOMPARE(stored(p, "MainLeft"), QString("-45"));
        QCOMPARE(stored(p, "MainTop"), QString("-450"));
        // The maximised window's size, as on X11.
        const QSize usable = f->screen()->availableGeometry().size();
        QCOMPARE(stored(p, "MainWidth"), singleText(float(usable.width() * 15)));
        QCOMPARE(stored(p, "MainHeight"), singleText(float(usable.height() * 15)));
    }

    void placeableOn800x600IsNotMaximised()
    {
        TestProgram p;
        p.fake.screen.setPixels(800, 600);
        p.writeMedia({"55VaVa00.jpg"});
        Form1* f = p.start();
        QVERIFY(f);
        // Where the platform places windows, the 800 x 600 start gets the sized 12000 x 9000 twips
        // window in the normal state.
        QVERIFY(!f->isMaximized());
        QCOMPARE(f->WindowState(), 0);
    }

    // ---- garbage in the settings file ----

    void garbageSettings_data()
    {
        // file is written raw as the settings file; screenWidth picks an 800 x 600 or 1024 x 768
        // screen, the height being three quarters of the width.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<QRect>("frame");   // null: anywhere on the screen
        // Rows with a frame of height -1: the design width (678), any height.
        QTest::newRow("words")
            << QByteArray("[Settings]\nMainLeft=abc\nMainTop=\nMainWidth=wide\nMainHeight=@Invalid()\n") << 800
            << QRect(0, 0, 678, -1);
        QTest::newRow("beyond any window")
            << QByteArray("[Settings]\nMainLeft=-1e30\nMainTop=3e38\nMainWidth=1e30\nMainHeight=1e9\n") << 800
            << QRect(0, 0, 678, -1);
        // 150 twips is 10 pixels, so a usable position is kept even when the size beside it is
        // rejected.
        QTest::newRow("negative and zero size")
            << QByteArray("[Settings]\nMainLeft=150\nMainTop=150\nMainWidth=-12000\nMainHeight=0\n") << 800
            << QRect(10, 10, 678, -1);
        QTest::newRow("not finite")
            << QByteArray("[Settings]\nMainLeft=nan\nMainTop=inf\nMainWidth=-inf\nMainHeight=NaN\n") << 800
            << QRect(0, 0, 678, -1);
        // 300000 twips is 20000 pixels, far off the screen, so the place falls back to (0, 0)
        // while the valid 10500 x 7500 size still gives 700 x 500.
        QTest::newRow("off to the right")
            << QByteArray("[Settings]\nMainLeft=300000\nMainTop=0\nMainWidth=10500\nMainHeight=7500\n") << 800
            << QRect(0, 0, 700, 500);
        // -9300 / 15 = -620 pixels; with no stored size the computed 798 x 616 frame would lie
        // mostly above the screen.
        QTest::newRow("above the screen")
            << QByteArray("[Settings]\nMainLeft=1500\nMainTop=-9300\n") << 1024 << QRect(0, 0, 798, 616);
        // -796, -614 pixels leaves only the last two pixels of the 798 x 616 frame on the screen,
        // which is not enough to keep the place.
        QTest::newRow("one corner on screen")
            << QByteArray("[Settings]\nMainLeft=-11940\nMainTop=-9210\n") << 1024 << QRect(0, 0, 798, 616);
        // Quoted values, comma lists and variant syntax must not be read as numbers, wherever the
        // window then lands.
        QTest::newRow("lists and quotes")
            << QByteArray("[Settings]\nMainLeft=\"1500\"\nMainTop=1, 2, 3\nMainWidth=@Rect(1 2 3 4)\nMainHeight=\"\"\n")
            << 800 << QRect();
        // A broken section header, control bytes, a 100000-digit number, embedded NULs and a long
        // run of bytes that are not valid UTF-8.
        QByteArray junk("[Settings\n\x01\x02\xff\xfe=\n[Settings]\nMainLeft=");
        junk += QByteArray(100000, '9');
        junk += "\nMainTop=\x00\x00\x00\nMainWidth==\\\\\\\nMainHeight=%%%\n[[[\n";
        junk.append('\0');
        junk += QByteArray(5000, '\xc3');
        QTest::newRow("binary junk") << junk << 800 << QRect();
        // 4096 zero bytes with no section or key at all.
        QTest::newRow("not even text") << QByteArray(4096, '\0') << 1024 << QRect();
    }

    void garbageSettings()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, screenWidth);
        QFETCH(QRect, frame);
        QTemporaryDir dir;
        const QString path = dir.path() + "/VantorraAds.conf";
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        QtSettingsStore ini(path);
        TestProgram p;
        p.fake.settings.backing = &ini;
        // Three quarters of the width gives the 4:3 screens the rows assume.
        p.fake.screen.setPixels(screenWidth, screenWidth * 3 / 4);
        p.writeMedia({"55VaVa00.jpg"});
        Form1* f = p.start();
        QVERIFY(f);
        const QRect actual = f->frameGeometry();
        // Whatever the file held, the frame must overlap the screen and have a positive size; the
        // message prints the frame for a failing row.
        QVERIFY2(actual.intersects(QRect(0, 0, screenWidth, screenWidth * 3 / 4)), qPrintable(QString("%1,%2 %3x%4")
            .arg(actual.x()).arg(actual.y()).arg(actual.width()).arg(actual.height())));
        QVERIFY(actual.width() > 0 && actual.height() > 0);
        // A null expected frame checks only the overlap and size above.
        if (!frame.isNull()) {
            QCOMPARE(actual.topLeft(), frame.topLeft());
            // The design width is the client's; the shown window adds the frame around it.
            if (frame.height() < 0)
                QCOMPARE(f->width(), frame.width());
            else
                QCOMPARE(actual.width(), frame.width());
            if (frame.height() > 0)
                QCOMPARE(actual.height(), frame.height());
        }
        // The file can still be written at the end.
        f->mnuExit->trigger();
        QVERIFY(p.fake.end.endedOrderly);
        // After loading garbage the close still writes all four keys in order, and the stored
        // width matches what Width() reported.
        QCOMPARE(p.fake.settings.writes, kKeysInOrder);
        QCOMPARE(ini.getSetting("VantorraAds", "Settings", "MainWidth", "none"), singleText(float(f->Width())));
    }

    // ---- close ----

    void fourExitsAlike_data()
    {
        // Each row names one way to end the program; all must reach the same close handler.
        QTest::addColumn<QString>("way");
        QTest::newRow("title bar") << "title bar";
        QTest::newRow("File, Exit") << "menu";
        QTest::newRow("Exit of the zoomed view") << "SSCommand1";
        QTest::newRow("Exit of the left panel") << "SSCommand2";
    }

    void fourExitsAlike()
    {
        QFETCH(QString, way);
        TestProgram p;
        p.fake.screen.setPixels(800, 600);
        // 600 and 450 twips put the window at (40, 30) pixels before the user moves it.
        store(p, "MainLeft", "600");
        store(p, "MainTop", "450");
        store(p, "MainWidth", "10500");
        store(p, "MainHeight", "7500");
        p.writeMedia({"55VaVa00.jpg"});
        Form1* f = p.start();
        QVERIFY(f);
        // The stored 10500 x 7500 twips are 700 x 500 pixels on this screen.
        showAndSettle(f, QSize(700, 500));
        f->move(60, 45);   // the user moves it
        QTRY_COMPARE(f->frameGeometry().topLeft(), QPoint(60, 45));

        if (way == "title bar")
            f->windowHandle()->close();
        else if (way == "menu")
            f->mnuExit->trigger();
        else if (way == "SSCommand1")
            f->SSCommand1->click();
        else
            f->SSCommand2->click();

        QVERIFY(p.fake.end.endedOrderly);
        // Every exit ends orderly rather than at once, and hides the window.
        QVERIFY(!p.fake.end.endedAtOnce);
        QVERIFY(!f->isVisible());
        QCOMPARE(p.fake.settings.writes, kKeysInOrder);
        // The move to (60, 45) pixels is stored as 60 * 15 = 900 and 45 * 15 = 675 twips; the
        // unchanged size goes back as the stored 10500 x 7500.
        QCOMPARE(stored(p, "MainLeft"), QString("900"));
        QCOMPARE(stored(p, "MainTop"), QString("675"));
        QCOMPARE(stored(p, "MainWidth"), QString("10500"));
        QCOMPARE(stored(p, "MainHeight"), QString("7500"));
    }

    void userSizeIsStoredInTwipsWithTheFrame()
    {
        TestProgram p;
        p.fake.screen.setPixels(800, 600, 12.0);
        Form1* f = p.make();
        f->windowGeometry().SizeAndPlaceWindow();
        // At 12 twips per pixel every stored value below is frame pixels times 12, frame included.
        showAndSettle(f, QSize(997, 770));   // 11965 x 9235 twips at 12 twips per pixel
        f->resize(500, 400);
        QTRY_COMPARE(f->size(), QSize(500, 400));
        const QRect frame = f->frameGeometry();
        // close() reaches the same handler as the menu and button exits.
        f->close();
        QCOMPARE(stored(p, "MainWidth"), singleText(float(frame.width() * 12)));
        QCOMPARE(stored(p, "MainHeight"), singleText(float(frame.height() * 12)));
        QCOMPARE(stored(p, "MainLeft"), singleText(float(frame.x() * 12)));
    }

    void closingMinimisedStoresNothing()
    {
        TestProgram p;
        p.fake.screen.setPixels(800, 600);
        store(p, "MainLeft", "600");
        store(p, "MainWidth", "10500");
        Form1* f = p.make();
        f->windowGeometry().SizeAndPlaceWindow();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->showMinimized();
        QTRY_VERIFY(f->isMinimized());
        // Closing while minimised writes no key, so the values from the last normal close survive.
        QCOMPARE(f->WindowState(), 1);
        f->close();
        QVERIFY(p.fake.end.endedOrderly);
        QVERIFY(p.fake.settings.writes.isEmpty());
        QCOMPARE(stored(p, "MainLeft"), QString("600"));
        QCOMPARE(stored(p, "MainWidth"), QString("10500"));
    }

    void maximisedStoresItsMaximisedGeometry()
    {
        TestProgram p;
        p.fake.screen.setPixels(1024, 768);
        Form1* f = p.make();
        f->windowGeometry().SizeAndPlaceWindow();
        showAndSettle(f, QSize(798, 616));
        const QSize normal = f->frameGeometry().size();
        f->showMaximized();
        // Waits until the maximised frame is in place before reading it; the close stores that
        // frame, not the normal one.
        QTRY_VERIFY(f->frameGeometry().size() != normal);
        QCOMPARE(f->WindowState(), 2);
        const QRect frame = f->frameGeometry();
        f->close();
        QCOMPARE(p.fake.settings.writes, kKeysInOrder);
        QCOMPARE(stored(p, "MainWidth"), singleText(float(frame.width() * 15)));
        QCOMPARE(stored(p, "MainHeight"), singleText(float(frame.height() * 15)));
    }

    void nextStartUsesWhatTheLastEndStored()
    {
        QTemporaryDir dir;
        // One settings file shared by three runs in turn, each with its own TestProgram.
        QtSettingsStore ini(dir.path() + "/VantorraAds.conf");
        {
            TestProgram p;
            p.fake.settings.backing = &ini;
            p.fake.screen.setPixels(800, 600);
            Form1* f = p.make();
            f->windowGeometry().SizeAndPlaceWindow();
            showAndSettle(f, QSize(800, 600));
            f->resize(640, 400);
            f->move(30, 20);
            QTRY_COMPARE(f->frameGeometry().topLeft(), QPoint(30, 20));
            QTRY_COMPARE(f->size(), QSize(640, 400));
            const QSize frameSize = f->frameGeometry().size();
            f->mnuExit->trigger();
            // The first run's exit wrote the resized frame's width at 15 twips per pixel.
            QCOMPARE(ini.getSetting("VantorraAds", "Settings", "MainWidth", ""),
                     singleText(float(frameSize.width() * 15)));
        }
        {
            // Minimised this time: nothing is stored ...
            TestProgram p;
            p.fake.settings.backing = &ini;
            p.fake.screen.setPixels(800, 600);
            Form1* f = p.make();
            f->windowGeometry().SizeAndPlaceWindow();
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
            f->move(300, 200);
            f->showMinimized();
            QTRY_VERIFY(f->isMinimized());
            f->close();
            // The minimised close leaves the file as the first run wrote it, so the move to (300,
            // 200) is not kept.
            QVERIFY(p.fake.settings.writes.isEmpty());
        }
        {
            // ... and the next start comes up where the first run ended.
            TestProgram p;
            p.fake.settings.backing = &ini;
            p.fake.screen.setPixels(800, 600);
            Form1* f = p.make();
            f->windowGeometry().SizeAndPlaceWindow();
            // The third run places the frame at the first run's (30, 20) and reports it as 30 * 15
            // = 450 and 20 * 15 = 300 twips.
            QCOMPARE(f->frameGeometry().topLeft(), QPoint(30, 20));
            QCOMPARE(f->Left(), 450.0);
            QCOMPARE(f->Top(), 300.0);
            QVERIFY(f->frameGeometry().width() >= 640);
        }
    }
};

VANTORRA_TEST_MAIN(TestShellGeometry)
#include "tst_shellgeometry.moc"
