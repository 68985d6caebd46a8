/*
 * Unit tests for the memo window's small widgets: colour conversion between integer colour values
 * and QColor, the scroll gauge's state, placement, clamping and mouse handling, the blinking
 * caption's timer, the frame panel's margins and painting, and the colour palette's signals. Pure
 * functions such as fcGaugeState and fcPlacement are checked on their own numbers first. Their
 * results are then applied to a real widget, to show the widget takes them over unchanged. Each
 * `_data` slot fills a table whose rows QtTest runs through the same-named slot, and QFETCH reads
 * the columns back by name and type. Tests that need geometry or painting show the widget and wait
 * for it to be exposed before clicking or grabbing.
 */
#include "TNQBlinkLabel.h"
#include "TNQColor.h"
#include "TNQColorPalette.h"
#include "TNQFramePanel.h"
#include "TNQScrollGauge.h"

#include <QApplication>
#include <QColorDialog>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidgetAction>

class TestMemoWidgets : public QObject
{
    Q_OBJECT

private slots:
    void colorFromTColor_data();
    void colorFromTColor();
    void colorToTColorRoundTrip();

    void gaugeState_data();
    void gaugeState();
    void gaugePlacement();
    void gaugePositionIsClampedAndSignalled();
    void gaugeDragAndPaging();
    void gaugeDisabledIgnoresMouse();

    void blinkTogglesAndStopsItsTimer();

    void panelFrameMargins_data();
    void panelFrameMargins();
    void panelPaintsFrameSidesAndGradient();

    void paletteCellEmitsColour();
    void paletteAutomaticChoice();
    void paletteMoreColoursOpensDialog();
    void paletteClosesItsMenu();
};

// The expected colours show the integer layout: red is the lowest byte and blue the third, so
// 0x0000FF gives (255, 0, 0) and 0xFF0000 gives (0, 0, 255).
void TestMemoWidgets::colorFromTColor_data()
{
    QTest::addColumn<qint32>("tcolor");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("black") << qint32(0) << QColor(0, 0, 0);
    QTest::newRow("red is the low byte") << qint32(0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("blue is the high byte") << qint32(0xFF0000) << QColor(0, 0, 255);
    QTest::newRow("memo default D4 FF 00") << TNQColor::clMemoDefault << QColor(212, 255, 0);
    QTest::newRow("white") << TNQColor::clWhite << QColor(255, 255, 255);
    // The system-colour rows take their expectation from a default-constructed QPalette, so they
    // follow whatever style the test runs under rather than fixed RGB values.
    QPalette palette;
    QTest::newRow("clWindow is the base colour")
        << TNQColor::clWindow << palette.color(QPalette::Active, QPalette::Base);
    QTest::newRow("clBtnFace is the button colour")
        << TNQColor::clBtnFace << palette.color(QPalette::Active, QPalette::Button);
    QTest::newRow("clHighlight") << TNQColor::clHighlight
                                 << palette.color(QPalette::Active, QPalette::Highlight);
    // Unlike the three rows above, this value resolves through the Disabled colour group, not the
    // Active one.
    QTest::newRow("grey text is disabled text")
        << qint32(0xFF000011) << palette.color(QPalette::Disabled, QPalette::Text);
}

void TestMemoWidgets::colorFromTColor()
{
    QFETCH(qint32, tcolor);
    QFETCH(QColor, expected);
    QCOMPARE(TNQColor::fcToQColor(tcolor), expected);
}

void TestMemoWidgets::colorToTColorRoundTrip()
{
    QCOMPARE(TNQColor::fcToTColor(QColor(212, 255, 0)), TNQColor::clMemoDefault);
    // The alpha of 10 is dropped, and the channels pack as blue, green, red from high byte to low:
    // (1, 2, 3) becomes 0x030201.
    QCOMPARE(TNQColor::fcToTColor(QColor(1, 2, 3, 10)), qint32(0x030201));
    // Each value goes to QColor and back unchanged, so the two conversions are inverses for opaque
    // values in 0..0xFFFFFF.
    for (qint32 n : {0x000000, 0x123456, 0xFFFFFF, 0x00FF00, 0x800080})
        QCOMPARE(TNQColor::fcToTColor(TNQColor::fcToQColor(n)), n);
    // The stored text is signed decimal: clWindow reads back as a system colour.
    QVERIFY(TNQColor::fcIsSystemColor(QStringLiteral("-16777211").toInt()));
    // An ordinary RGB value such as the memo default is not taken for a system colour.
    QVERIFY(!TNQColor::fcIsSystemColor(TNQColor::clMemoDefault));
    // A custom palette decides what a system colour looks like.
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
    // Passing a palette overrides the default one: clWindow resolves through that palette's Active
    // Base entry.
    QCOMPARE(TNQColor::fcToQColor(TNQColor::clWindow, palette), QColor(1, 2, 3));
}

// Columns give the scroll bar maximum, the gauge's pixel height, the document and editor heights,
// and the expected enabled flag and handle size. fcGaugeState also gets a fixed position of 37 and
// 5 for its last two arguments.
void TestMemoWidgets::gaugeState_data()
{
    QTest::addColumn<int>("scrollMax");
    QTest::addColumn<int>("gaugeHeight");
    QTest::addColumn<int>("documentHeight");
    QTest::addColumn<int>("editorHeight");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("handle");
    // Twice the editor's height: half the gauge minus 2 x 5 + 3.
    QTest::newRow("two pages") << 200 << 196 << 400 << 200 << true << 98 - 13;
    // 100 x 200 / 600 = 33.33, truncated to 33 by integer division, minus 13 gives 20.
    QTest::newRow("three pages, truncated") << 400 << 100 << 600 << 200 << true << 33 - 13;
    // 100 x 200 / 20000 = 1, so the expected handle is 1 - 13 = -12; the test expects the raw
    // negative value from this function.
    QTest::newRow("long document goes negative") << 5000 << 100 << 20000 << 200 << true << 1 - 13;
    // A zero maximum here, or a zero height in any of the rows below, gives a disabled state whose
    // handle is 5, the value passed for both trailing arguments.
    QTest::newRow("short document") << 0 << 196 << 150 << 200 << false << 5;
    QTest::newRow("no gauge height") << 200 << 0 << 400 << 200 << false << 5;
    QTest::newRow("no document height") << 200 << 196 << 0 << 200 << false << 5;
    QTest::newRow("no editor height") << 200 << 196 << 400 << 0 << false << 5;
}

void TestMemoWidgets::gaugeState()
{
    QFETCH(int, scrollMax);
    QFETCH(int, gaugeHeight);
    QFETCH(int, documentHeight);
    QFETCH(int, editorHeight);
    QFETCH(bool, enabled);
    QFETCH(int, handle);
    const TNQGaugeState state = TNQScrollGauge::fcGaugeState(scrollMax, 37, gaugeHeight,
                                                             documentHeight, editorHeight, 5, 5);
    QCOMPARE(state.isEnabled, enabled);
    QCOMPARE(state.nHandleSize, handle);
    // Maximum and position are checked only for enabled rows.
    if (enabled) {
        QCOMPARE(state.nMaximum, scrollMax);
        QCOMPARE(state.nPosition, 37);
    }

    // The gauge gets a range and position first, so the disabled rows can show that pcApplyState
    // leaves them alone: Max stays 999 and Position stays 500.
    TNQScrollGauge gauge;
    gauge.SetRange(0, 999);
    gauge.SetPosition(500);
    gauge.pcApplyState(state);
    QCOMPARE(gauge.isEnabled(), enabled);
    QCOMPARE(gauge.HandleSize(), handle);
    QCOMPARE(gauge.Max(), enabled ? scrollMax : 999);
    QCOMPARE(gauge.Position(), enabled ? 37 : 500);
}

void TestMemoWidgets::gaugePlacement()
{
    // Editor at (1, 18) of a 300-pixel-wide window, 250 pixels of client height.
    const QRect r = TNQScrollGauge::fcPlacement(QRect(1, 18, 298, 251), 300, 250, 5);
    // x = window width 300 + editor left 1 - gauge width 5 - 2 = 294, so the gauge's right edge is
    // pixel 298, two inside the window. y is the editor top 18 plus 2, and the height is the
    // client height 250 less 2 at each end.
    QCOMPARE(r, QRect(300 + 1 - 5 - 2, 18 + 2, 5, 250 - 4));
}

void TestMemoWidgets::gaugePositionIsClampedAndSignalled()
{
    TNQScrollGauge gauge;
    gauge.SetRange(0, 100);
    QSignalSpy spy(&gauge, &TNQScrollGauge::changed);
    gauge.SetPosition(40);
    // Setting the same position again emits nothing, so four calls give three signals: 40, then
    // 500 clamped to 100, then -3 clamped to 0.
    gauge.SetPosition(40);
    gauge.SetPosition(500);
    gauge.SetPosition(-3);
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy.at(0).at(0).toInt(), 40);
    QCOMPARE(spy.at(1).at(0).toInt(), 100);
    QCOMPARE(spy.at(2).at(0).toInt(), 0);
    gauge.SetPosition(80);
    // Shrinking the range below the current position of 80 pulls the position down to the new
    // maximum, 50.
    gauge.SetRange(0, 50);
    QCOMPARE(gauge.Position(), 50);
}

void TestMemoWidgets::gaugeDragAndPaging()
{
    TNQScrollGauge gauge;
    // Five-pixel buttons at the top (y 0 to 4) and the bottom (y 205 to 209) leave the track at y
    // 5 to 204.
    gauge.resize(5, 210); // track of 200 pixels between the buttons
    gauge.SetRange(0, 1000);
    gauge.SetHandleSize(50);
    gauge.SetLargeChange(100);
    gauge.SetSmallChange(10);
    gauge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gauge));
    // At position 0 the 50-pixel handle sits right under the top button, leaving 200 - 50 = 150
    // pixels of free track.
    QCOMPARE(gauge.fcHandleRect(), QRect(0, 5, 5, 50));

    // Dragging the handle 75 pixels moves half the free track: half the range.
    QTest::mousePress(&gauge, Qt::LeftButton, {}, QPoint(2, 20));
    QTest::mouseMove(&gauge, QPoint(2, 95));
    QCOMPARE(gauge.Position(), 500);
    QTest::mouseRelease(&gauge, Qt::LeftButton, {}, QPoint(2, 95));
    QCOMPARE(gauge.fcHandleRect().top(), 5 + 75);

    // The track below the handle pages down, above it pages up; buttons step.
    QTest::mousePress(&gauge, Qt::LeftButton, {}, QPoint(2, 190));
    QCOMPARE(gauge.Position(), 600);
    QVERIFY(gauge.fcIsRepeating());
    QTest::mouseRelease(&gauge, Qt::LeftButton, {}, QPoint(2, 190));
    QVERIFY(!gauge.fcIsRepeating());
    // At 600 the handle top is 5 + 150 x 600 / 1000 = 95, so y 10 is track above the handle and
    // pages up by 100 to 500.
    QTest::mouseClick(&gauge, Qt::LeftButton, {}, QPoint(2, 10));
    QCOMPARE(gauge.Position(), 500);
    // y 1 is the top button and steps down by the small change of 10 to 490; y 208 is the bottom
    // button and steps back up to 500.
    QTest::mouseClick(&gauge, Qt::LeftButton, {}, QPoint(2, 1));
    QCOMPARE(gauge.Position(), 490);
    QTest::mouseClick(&gauge, Qt::LeftButton, {}, QPoint(2, 208));
    QCOMPARE(gauge.Position(), 500);
}

void TestMemoWidgets::gaugeDisabledIgnoresMouse()
{
    TNQScrollGauge gauge;
    gauge.resize(5, 100);
    // A maximum of 0 and a 50-pixel document in a 100-pixel editor give a disabled state.
    gauge.pcApplyState(TNQScrollGauge::fcGaugeState(0, 0, 96, 50, 100, 5, 5));
    QVERIFY(!gauge.isEnabled());
    QSignalSpy spy(&gauge, &TNQScrollGauge::changed);
    // On an enabled gauge y 80 would be track below the handle; here it neither moves the position
    // nor starts repeating.
    QTest::mouseClick(&gauge, Qt::LeftButton, {}, QPoint(2, 80));
    QCOMPARE(spy.size(), 0);
    QVERIFY(!gauge.fcIsRepeating());
    // A disabled gauge's handle fills its width (five pixels, a square).
    QCOMPARE(gauge.fcHandleRect().height(), 5);
}

void TestMemoWidgets::blinkTogglesAndStopsItsTimer()
{
    TNQBlinkLabel label;
    label.SetTextColor(Qt::black);
    label.SetBlinkColor(QColor(212, 255, 0));
    // The 20 ms interval keeps the waits short; the 2000 ms timeouts only bound how long the event
    // loop may run before a toggle is seen.
    label.SetBlinkInterval(20);
    QVERIFY(!label.fcIsTimerRunning());
    QCOMPARE(label.fcCurrentTextColor(), QColor(Qt::black));

    // Starting to blink turns the timer on and switches to the blink colour at once, before any
    // tick.
    label.SetBlinking(true);
    QVERIFY(label.fcIsTimerRunning());
    QCOMPARE(label.fcCurrentTextColor(), QColor(212, 255, 0));
    // QTRY_VERIFY_WITH_TIMEOUT spins the event loop so timer ticks arrive: the first returns to
    // the text colour, and a later one returns to the blink phase.
    QTRY_VERIFY_WITH_TIMEOUT(!label.fcIsBlinkPhase(), 2000);
    QCOMPARE(label.fcCurrentTextColor(), QColor(Qt::black));
    QTRY_VERIFY_WITH_TIMEOUT(label.fcIsBlinkPhase(), 2000);

    // Stopping kills the timer and resets to the text-colour phase, whichever phase the last tick
    // left.
    label.SetBlinking(false);
    QVERIFY(!label.fcIsTimerRunning());
    QVERIFY(!label.fcIsBlinkPhase());
    QCOMPARE(label.fcCurrentTextColor(), QColor(Qt::black));
    // The memo colour can change while blinking; the next blink shows it.
    label.SetBlinking(true);
    // Blinking restarts in the blink phase, so a blink colour set right after SetBlinking(true)
    // becomes the current colour at once.
    label.SetBlinkColor(Qt::red);
    QCOMPARE(label.fcCurrentTextColor(), QColor(Qt::red));
    label.SetBlinking(false);
}

void TestMemoWidgets::panelFrameMargins_data()
{
    using P = TNQFramePanel;
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("sides");
    QTest::addColumn<int>("border");
    QTest::addColumn<QMargins>("margins");
    // fsPopup adds one pixel on each framed side only, so right and bottom give (left 0, top 0,
    // right 1, bottom 1).
    QTest::newRow("popup, right and bottom")
        << int(P::fsPopup) << int(P::sdRight | P::sdBottom) << 0 << QMargins(0, 0, 1, 1);
    QTest::newRow("popup, all sides")
        << int(P::fsPopup) << int(P::fcAllSides()) << 0 << QMargins(1, 1, 1, 1);
    QTest::newRow("popup, no sides") << int(P::fsPopup) << 0 << 0 << QMargins();
    // With fsNone the sides have no effect and all margins are zero.
    QTest::newRow("no frame style") << int(P::fsNone) << int(P::fcAllSides()) << 0 << QMargins();
    // The border width adds 2 on all four sides, and the flat frame adds 1 on the left only,
    // giving (3, 2, 2, 2).
    QTest::newRow("border width adds")
        << int(P::fsFlat) << int(P::sdLeft) << 2 << QMargins(3, 2, 2, 2);
}

void TestMemoWidgets::panelFrameMargins()
{
    QFETCH(int, style);
    QFETCH(int, sides);
    QFETCH(int, border);
    QFETCH(QMargins, margins);
    TNQFramePanel panel;
    panel.SetFrameStyle(TNQFramePanel::TFrameStyle(style));
    panel.SetFrameSides(TNQFramePanel::TFrameSides(sides));
    panel.SetBorderWidth(border);
    QCOMPARE(panel.fcFrameMargins(), margins);
    // The computed margins must also be installed as the widget's contents margins, so child
    // layouts are inset by the frame.
    QCOMPARE(panel.contentsMargins(), margins);
}

void TestMemoWidgets::panelPaintsFrameSidesAndGradient()
{
    TNQFramePanel panel;
    // A 60 x 40 panel has its last column at x 59 and its last row at y 39, where the right and
    // bottom frame lines go.
    panel.resize(60, 40);
    panel.SetFrameStyle(TNQFramePanel::fsPopup);
    panel.SetFrameSides(TNQFramePanel::sdRight | TNQFramePanel::sdBottom);
    panel.SetFrameColor(Qt::red);
    panel.SetVisualStyle(TNQFramePanel::vsGradient);
    panel.SetGradientColorStart(QColor(0, 0, 255));
    panel.SetGradientColorStop(QColor(255, 255, 255));
    panel.SetGradientDirection(TNQFramePanel::gdVerticalCenter);
    const QImage image = panel.grab().toImage();
    QCOMPARE(image.pixelColor(59, 20), QColor(Qt::red));
    QCOMPARE(image.pixelColor(30, 39), QColor(Qt::red));
    // The unframed left column and top row show the gradient instead of red.
    QVERIFY(image.pixelColor(0, 20) != QColor(Qt::red));
    QVERIFY(image.pixelColor(30, 0) != QColor(Qt::red));
    // Start colour at the edges, stop colour in the middle.
    QVERIFY(image.pixelColor(30, 0).blue() == 255 && image.pixelColor(30, 0).red() < 20);
    QVERIFY(image.pixelColor(30, 20).red() > 235);

    // With the frame off, column 59 is no longer red. With gdVerticalBox the expectation is the
    // start colour exactly on the left and right edges at mid-height, and near white at the
    // centre.
    panel.SetGradientDirection(TNQFramePanel::gdVerticalBox);
    panel.SetFrameStyle(TNQFramePanel::fsNone);
    const QImage box = panel.grab().toImage();
    QCOMPARE(box.pixelColor(0, 20), QColor(0, 0, 255));
    QCOMPARE(box.pixelColor(59, 20), QColor(0, 0, 255));
    QVERIFY(box.pixelColor(30, 20).red() > 200);
}

void TestMemoWidgets::paletteCellEmitsColour()
{
    TNQColorPalette palette;
    palette.show();
    QVERIFY(QTest::qWaitForWindowExposed(&palette));
    QSignalSpy spy(&palette, &TNQColorPalette::colorSelected);
    // Cell 16 is red (third row, first column), cell 39 white.
    QTest::mouseClick(&palette, Qt::LeftButton, {}, palette.fcCellRect(16).center());
    QTest::mouseClick(&palette, Qt::LeftButton, {}, palette.fcCellRect(39).center());
    // (1, 1) lies in the margin outside every cell and emits nothing, so three clicks give two
    // signals.
    QTest::mouseClick(&palette, Qt::LeftButton, {}, QPoint(1, 1)); // the margin: nothing
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(spy.at(1).at(0).value<QColor>(), QColor(255, 255, 255));
    // The last colour chosen becomes CurrentColor.
    QCOMPARE(palette.CurrentColor(), QColor(255, 255, 255));
    // The standard colour list holds exactly one entry per grid cell, nColumns x nRows.
    QCOMPARE(TNQColorPalette::fcStandardColors().size(),
             TNQColorPalette::nColumns * TNQColorPalette::nRows);
    // The keyboard chooses as well.
    QTest::keyClick(&palette, Qt::Key_Right);
    QTest::keyClick(&palette, Qt::Key_Return);
    QCOMPARE(spy.size(), 3);
}

void TestMemoWidgets::paletteAutomaticChoice()
{
    TNQColorPalette palette;
    QVERIFY(!palette.fcHasAutomaticChoice());
    // Height without the automatic button, kept for comparison after enabling it.
    const int nPlainHeight = palette.sizeHint().height();
    palette.SetAutomaticChoice(true, QColor(1, 2, 3));
    QVERIFY(palette.fcHasAutomaticChoice());
    QVERIFY(palette.sizeHint().height() > nPlainHeight);
    // The automatic button takes extra space rather than covering cell 0.
    QVERIFY(!palette.fcCellRect(0).intersects(palette.fcAutomaticButton()->geometry()));
    QSignalSpy spy(&palette, &TNQColorPalette::colorSelected);
    // Clicking it emits the colour given to SetAutomaticChoice, not the current colour.
    palette.fcAutomaticButton()->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(1, 2, 3));
}

void TestMemoWidgets::paletteMoreColoursOpensDialog()
{
    TNQColorPalette palette;
    palette.SetCurrentColor(QColor(10, 20, 30));
    QSignalSpy spy(&palette, &TNQColorPalette::colorSelected);
    QColor colOffered;
    // The zero-delay timer is queued before the click because the click does not return until the
    // dialog closes. The dialog's own event loop fires the timer, which then finds the dialog as
    // the active modal widget.
    QTimer::singleShot(0, this, [&colOffered] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        // The starting colour is recorded to check that the dialog opens on the palette's current
        // colour (10, 20, 30).
        colOffered = dialog->currentColor();
        dialog->setCurrentColor(QColor(200, 100, 50));
        dialog->accept();
    });
    palette.fcMoreButton()->click();
    QCOMPARE(colOffered, QColor(10, 20, 30));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(200, 100, 50));

    // Cancelling chooses nothing.
    QTimer::singleShot(0, this, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            static_cast<QDialog *>(dialog)->reject();
    });
    // pcChooseMoreColors opens the same dialog without the button; the queued reject cancels it,
    // and a cancelled dialog must leave the signal count at 1.
    palette.pcChooseMoreColors();
    QCOMPARE(spy.size(), 1);
}

void TestMemoWidgets::paletteClosesItsMenu()
{
    QMenu menu;
    // The menu owns the action, and the action takes ownership of the palette as its default
    // widget, so nothing here is deleted by hand.
    auto *action = new QWidgetAction(&menu);
    auto *palette = new TNQColorPalette;
    action->setDefaultWidget(palette);
    menu.addAction(action);
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QSignalSpy spy(palette, &TNQColorPalette::colorSelected);
    // Cell 13 is expected to hold blue, (0, 0, 255).
    QTest::mouseClick(palette, Qt::LeftButton, {}, palette->fcCellRect(13).center());
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(0, 0, 255));
    // Choosing a colour must close the enclosing menu; QTRY_VERIFY waits for the hide, which may
    // come after the click returns.
    QTRY_VERIFY(!menu.isVisible());
}

// QTEST_MAIN creates the QApplication the widgets need and runs the private slots in declaration
// order.
QTEST_MAIN(TestMemoWidgets)
#include "tst_memowidgets.moc"
