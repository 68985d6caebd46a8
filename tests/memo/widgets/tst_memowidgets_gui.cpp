// The memo window's small widgets on a real X server, put together the way a memo uses
// them; screenshots go to shots/ for a person to look at.
#include "TNQBlinkLabel.h"
#include "TNQColor.h"
#include "TNQColorPalette.h"
#include "TNQFramePanel.h"
#include "TNQScrollGauge.h"

#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// Fixed title-bar height, shared by the layout and the pixel checks: the gauge's top is expected
// at 17 + 2 = 19, and the title's middle row is 8.
constexpr int nTitleHeight = 17;

// A stand-in for the memo window: background panel with its border, title bar with its
// caption, the editor and the gauge beside it.
class TMemoMock : public QWidget
{
public:
    // The back panel fills the frameless window and stacks the title panel over the editor in a
    // zero-margin layout. The gauge is a child of the back panel but outside any layout, so
    // pcPlaceGauge alone positions it. Every widget is created with a parent, so Qt deletes them
    // with the window.
    explicit TMemoMock(const QColor &AMemoColor)
        : QWidget(nullptr, Qt::FramelessWindowHint), pnlBack(new TNQFramePanel(this)),
          pnlMove(new TNQFramePanel(pnlBack)), lblMove(new TNQBlinkLabel(pnlMove)),
          rve(new QTextEdit(pnlBack)), gbV(new TNQScrollGauge(pnlBack))
    {
        // One black colour serves both as the back panel's border and as the title's frame.
        const QColor colOuter = TNQColor::fcToQColor(TNQColor::clBlack);
        pnlBack->SetFrameStyle(TNQFramePanel::fsPopup);
        pnlBack->SetFrameSides(TNQFramePanel::sdRight | TNQFramePanel::sdBottom);
        pnlBack->SetFrameColor(colOuter);
        pnlMove->setFixedHeight(nTitleHeight);
        pnlMove->SetVisualStyle(TNQFramePanel::vsGradient);
        pnlMove->SetGradientColorStart(AMemoColor);
        pnlMove->SetGradientColorStop(TNQColor::fcToQColor(TNQColor::clWindow));
        pnlMove->SetGradientDirection(TNQFramePanel::gdVerticalCenter);
        pnlMove->SetFrameColor(colOuter);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        font.setBold(true);
        lblMove->setFont(font);
        lblMove->SetCaption(QStringLiteral("오늘 할 일"));
        lblMove->SetTextStyle(TNQBlinkLabel::tsRaised);
        lblMove->SetTextColor(Qt::black);
        lblMove->SetBlinkColor(AMemoColor);
        auto *titleLayout = new QVBoxLayout(pnlMove);
        titleLayout->setContentsMargins(0, 0, 0, 0);
        titleLayout->addWidget(lblMove);
        auto *layout = new QVBoxLayout(pnlBack);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(pnlMove);
        layout->addWidget(rve);
        rve->setFrameShape(QFrame::NoFrame);
        // Both scroll bars are hidden, leaving the gauge as the only scroll indicator; the hidden
        // vertical bar still supplies its maximum and value.
        rve->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rve->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QPalette pal = rve->palette();
        pal.setColor(QPalette::Base, AMemoColor);
        rve->setPalette(pal);
        QString strText;
        // Thirty lines make the document taller than the editor, so the scroll bar gets a nonzero
        // maximum and the gauge comes out enabled.
        for (int i = 1; i <= 30; ++i)
            strText += QStringLiteral("%1. 우유, 달걀, 두부 사기\n").arg(i);
        rve->setPlainText(strText);
        gbV->SetColor(AMemoColor);
        auto *top = new QVBoxLayout(this);
        top->setContentsMargins(0, 0, 0, 0);
        top->addWidget(pnlBack);
    }

    // Geometry is set before the state is computed because fcGaugeState reads gbV->height(). The
    // viewport's height, not the editor frame's, is passed as the client height.
    void pcPlaceGauge()
    {
        const QRect editor = rve->geometry();
        gbV->setGeometry(TNQScrollGauge::fcPlacement(editor, pnlBack->width(),
                                                     rve->viewport()->height(), gbV->width()));
        // raise() puts the gauge above the editor among the back panel's children, so it paints
        // over the text.
        gbV->raise();
        const QScrollBar *bar = rve->verticalScrollBar();
        gbV->pcApplyState(TNQScrollGauge::fcGaugeState(
            bar->maximum(), bar->value(), gbV->height(), int(rve->document()->size().height()),
            rve->viewport()->height(), gbV->ButtonSize(), gbV->width()));
    }

    TNQFramePanel *pnlBack;
    TNQFramePanel *pnlMove;
    TNQBlinkLabel *lblMove;
    QTextEdit *rve;
    TNQScrollGauge *gbV;
};

// Gradients are sampled at pixel centres, so the edge row is close to, not equal to, the
// start colour.
bool fcIsNear(const QColor &AActual, const QColor &AExpected)
{
    // A tolerance of 24 per channel absorbs that sampling offset.
    return qAbs(AActual.red() - AExpected.red()) <= 24 &&
           qAbs(AActual.green() - AExpected.green()) <= 24 &&
           qAbs(AActual.blue() - AExpected.blue()) <= 24;
}

QString fcShot(const QString &AName)
{
    // mkpath also succeeds when the directory already exists, so every shot may call this.
    QDir().mkpath(QStringLiteral(PINARO_SHOTS_DIR));
    return QDir(QStringLiteral(PINARO_SHOTS_DIR)).filePath(AName);
}

} // namespace

class TestMemoWidgetsGui : public QObject
{
    Q_OBJECT

private slots:
    void memoLooksRight();
    void rolledUpTitleBar();
    void paletteInAMenu();
};

void TestMemoWidgetsGui::memoLooksRight()
{
    const QColor colMemo = TNQColor::fcToQColor(TNQColor::clMemoDefault);
    TMemoMock memo(colMemo);
    memo.resize(300, 200);
    memo.move(100, 100);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    // The gauge can be placed only after show, once the layouts have given the editor its real
    // geometry.
    memo.pcPlaceGauge();
    QVERIFY(memo.gbV->isEnabled());
    // Scrolling to half the maximum should move the handle off the top. pcPlaceGauge runs again to
    // carry the new value into the gauge, and qWait lets the repaint finish before the grab.
    memo.rve->verticalScrollBar()->setValue(memo.rve->verticalScrollBar()->maximum() / 2);
    memo.pcPlaceGauge();
    QTest::qWait(50);

    const QImage image = memo.grab().toImage();
    QVERIFY(image.save(fcShot(QStringLiteral("memo-widgets.png"))));
    // Border on the right and bottom edges only, in the border colour.
    QCOMPARE(image.pixelColor(299, 100), QColor(Qt::black));
    QCOMPARE(image.pixelColor(150, 199), QColor(Qt::black));
    QVERIFY(image.pixelColor(0, 100) != QColor(Qt::black));
    // Title bar: memo colour at its top edge, window colour in its middle row.
    QVERIFY(fcIsNear(image.pixelColor(5, 0), colMemo));
    // The memo colour's blue is 0, so blue above 200 in row 8 can only come from the stop colour
    // at the middle of the gradient.
    QVERIFY(image.pixelColor(5, nTitleHeight / 2).blue() > 200);
    // The gauge ends 2 pixels inside the window's right edge and has a handle in mid-track.
    const QRect gauge = memo.gbV->geometry();
    // 300 - 1 - 2 = 297.
    QCOMPARE(gauge.right(), 300 - 1 - 2);
    QCOMPARE(gauge.top(), nTitleHeight + 2);
    // At scroll value 0 the handle top equals the button size, as with the unit test's handle at y
    // 5, so a larger top shows the handle has moved into mid-track.
    QVERIFY(memo.gbV->fcHandleRect().top() > memo.gbV->ButtonSize());

    // Blinking alternates the caption colour and shows up on screen.
    memo.lblMove->SetBlinkInterval(50);
    memo.lblMove->SetBlinking(true);
    QVERIFY(memo.lblMove->fcIsTimerRunning());
    QTRY_VERIFY(!memo.lblMove->fcIsBlinkPhase());
    memo.lblMove->SetBlinking(false);
    QVERIFY(!memo.lblMove->fcIsTimerRunning());

    // grabWindow(0) captures the whole screen, so this shot shows the window as the window system
    // put it on screen.
    const QPixmap screen = memo.screen()->grabWindow(0);
    QVERIFY(screen.save(fcShot(QStringLiteral("memo-widgets-screen.png"))));
}

void TestMemoWidgetsGui::rolledUpTitleBar()
{
    TNQFramePanel title;
    title.setWindowFlag(Qt::FramelessWindowHint);
    title.resize(50, nTitleHeight);
    title.SetVisualStyle(TNQFramePanel::vsGradient);
    title.SetGradientColorStart(QColor(255, 170, 200));
    title.SetGradientColorStop(Qt::white);
    title.SetGradientDirection(TNQFramePanel::gdVerticalBox);
    title.SetFrameStyle(TNQFramePanel::fsPopup);
    title.SetFrameSides(TNQFramePanel::fcAllSides());
    title.SetFrameColor(Qt::darkBlue);
    auto *label = new TNQBlinkLabel(&title);
    label->SetCaption(QStringLiteral("오늘 할..."));
    // Without a layout, the label is sized by hand to cover the whole title.
    label->setGeometry(title.rect());
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    const QImage image = title.grab().toImage();
    QVERIFY(image.save(fcShot(QStringLiteral("memo-title-rolled-up.png"))));
    // With all four sides framed, the frame colour appears at x 0 and y 0, edges the memo's back
    // panel leaves unframed.
    QCOMPARE(image.pixelColor(0, 8), QColor(Qt::darkBlue));
    QCOMPARE(image.pixelColor(25, 0), QColor(Qt::darkBlue));
}

void TestMemoWidgetsGui::paletteInAMenu()
{
    QWidget owner;
    owner.resize(200, 200);
    owner.move(50, 50);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QMenu menu(&owner);
    menu.addAction(QStringLiteral("외곽 없음"));
    QMenu *sub = menu.addMenu(QStringLiteral("외곽 색"));
    auto *action = new QWidgetAction(sub);
    auto *palette = new TNQColorPalette;
    palette->SetCurrentColor(QColor(0xFF, 0x00, 0x00));
    action->setDefaultWidget(palette);
    sub->addAction(action);
    // The submenu pops up on its own, without its parent menu being opened.
    sub->popup(owner.mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(sub));
    // Hovering over cell 20 puts a hover state into the screenshot; the wait lets it repaint.
    QTest::mouseMove(palette, palette->fcCellRect(20).center());
    QTest::qWait(50);
    const QImage image = sub->grab().toImage();
    QVERIFY(image.save(fcShot(QStringLiteral("color-palette-menu.png"))));
    // The grab is of the submenu, so the cell centre is mapped from palette to submenu coordinates
    // before sampling.
    const QPoint red = palette->mapTo(sub, palette->fcCellRect(16).center());
    QCOMPARE(image.pixelColor(red), QColor(255, 0, 0));
    sub->close();
}

QTEST_MAIN(TestMemoWidgetsGui)
#include "tst_memowidgets_gui.moc"
