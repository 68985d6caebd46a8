// The About box and the surface's mouse handling in the test X desktop, driven by the real
// pointer (xdotool): looks, animation, hints, buttons, links, dragging, and idle timers.
#include "TfrmAbout.h"
#include "TmtRandom.h"
#include "TmtVisualization.h"
#include "TmtVisualizationButtonItem.h"
#include "TmtVisualizationCollection.h"
#include "TmtVisualizationLabelItem.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "NQTestX11.h"

namespace {
using NQTestX11::xdotool;

// Drives the real pointer in global screen coordinates, so the X server delivers the events as it
// would for a user; returns whether xdotool succeeded.
bool moveTo(QPoint AGlobal)
{
    return xdotool({"mousemove", QString::number(AGlobal.x()), QString::number(AGlobal.y())});
}

// Moves and clicks button 1 in one xdotool call, so no other pointer motion can come between the
// move and the click.
bool clickAt(QPoint AGlobal)
{
    return xdotool(
        {"mousemove", QString::number(AGlobal.x()), QString::number(AGlobal.y()), "click", "1"});
}

// Waits at most 5 s; on a timeout it returns whatever output arrived, possibly nothing, so the
// callers' contains() checks fail instead of hanging.
QString xprop(WId AWindow, const QString &AProperty)
{
    QProcess p;
    p.start("xprop", {"-id", QString::number(AWindow), AProperty});
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The whole screen as the X server shows it, saved where the build keeps its output.
QImage screenshot(const QString &AName)
{
    // The shots stay on disk after the run; mkpath makes sure the import command can write there.
    QDir().mkpath(PINARO_SHOTS_DIR);
    const QString path = QStringLiteral(PINARO_SHOTS_DIR "/") + AName;
    QProcess p;
    p.start("import", {"-window", "root", path});
    // A timeout of 15 s or a non-zero exit gives a null image, which callers check with isNull().
    if (!p.waitForFinished(15000) || p.exitCode() != 0)
        return {};
    // Converted to RGB32 so these pixels compare with grabClient() frames in the same format.
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Grabs the screen area under the widget through window 0, so it reads what the X server shows,
// not what the widget would paint for itself.
QImage grabClient(QWidget *AWidget)
{
    const QPoint at = AWidget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), AWidget->width(), AWidget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Share of pixels that differ exactly. B must be at least as large as A. For a 235 by 153 client,
// 35955 pixels, a share above 0.3 means more than 10786 changed.
double differingShare(const QImage &A, const QImage &B)
{
    int differing = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
            differing += A.pixel(x, y) != B.pixel(x, y);
    return double(differing) / (A.width() * A.height());
}

// Counts exact colours; the animated picture yields many, while a flat fill or plain text yields
// few.
int distinctColours(const QImage &AImage)
{
    QSet<QRgb> colours;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            colours.insert(AImage.pixel(x, y));
    return int(colours.size());
}

// The rectangle is inclusive on every side; a pixel counts as white when each channel is above
// 190, which tolerates blending at the edges of letters.
int whitePixels(const QImage &AImage, QRect ARect)
{
    int white = 0;
    for (int y = ARect.top(); y <= ARect.bottom(); ++y)
        for (int x = ARect.left(); x <= ARect.right(); ++x) {
            const QRgb c = AImage.pixel(x, y);
            white += qRed(c) > 190 && qGreen(c) > 190 && qBlue(c) > 190;
        }
    return white;
}

// Opaque fills only, so the unpremultiplied format stores the same bytes a premultiplied one
// would.
QImage solid(QSize ASize, QRgb AColor)
{
    QImage image(ASize, QImage::Format_ARGB32);
    image.fill(AColor);
    return image;
}
} // namespace

// Stands in for the desktop's mail client and browser.
class TUrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Every URL the desktop services handed over for the registered schemes, in arrival order.
    QList<QUrl> FUrls;
public slots:
    // The slot's name must stay "open", the method name given to setUrlHandler.
    void open(const QUrl &AUrl) { FUrls << AUrl; }
};

// Slots run in declaration order and depend on it: boxOnScreen creates FAbout, linksReachTheOpener
// leaves two URLs that dragByPicture checks, and idleWhenHiddenOrClosed closes the box.
class TestAboutBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void hintsAfterDelay();
    void buttonsRespondToRealClicks();
    void boxOnScreen();
    void screenshotsAlive();
    void linksReachTheOpener();
    void dragByPicture();
    void idleWhenHiddenOrClosed();
    void unnamedLinksLeftOut();

private:
    // The label rectangles span the surface's full width; the default x of 117 lies near the
    // middle of the 235-pixel surface.
    QPoint labelSpot(int AIndex, int AX = 117) const
    {
        const QRect r = FAbout->mtVisualization()->GetLabel(AIndex)->ItemRect();
        return FAbout->mtVisualization()->mapToGlobal(QPoint(AX, r.center().y()));
    }

    TUrlRecorder FRecorder;
    // QPointer turns null once the box frees itself on closing, so cleanupTestCase deletes it only
    // if it is still alive.
    QPointer<TfrmAbout> FAbout;
    std::unique_ptr<TmtVisualization> FSurface;
    // Both are set in initTestCase; the tests read their state and signals.
    TmtVisualizationButtonItem *FButton = nullptr;
    TmtVisualizationButtonItem *FCheck = nullptr;
};

void TestAboutBox::initTestCase()
{
    // Skipping here skips every slot, since the pointer is driven with xdotool on X.
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    // Every link click lands in FRecorder instead of starting a real mail client or browser.
    for (const char *scheme : {"mailto", "file", "http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &FRecorder, "open");
    // A fixed seed makes the effects dealt to the box the same on every run.
    TmtRandom::Global().pcSeed(20240501);
    // A source build names no mail or home page; the box is tested as a package names them.
    TfrmAbout::pcSetLinks({QStringLiteral("Pinaro 팀"), QStringLiteral("team@pinaro.example"),
                           QStringLiteral("https://pinaro.example/")});

    // A surface of buttons of its own, away from where the About box will stand.
    FSurface = std::make_unique<TmtVisualization>();
    FSurface->setWindowTitle(QStringLiteral("buttons"));
    // Kept to the top-left, clear of the About box, which is centred on the screen.
    FSurface->setGeometry(60, 60, 200, 100);
    FButton = FSurface->AddButton();
    // Each picture has its own colour, so a pixel read from the screen tells which picture is
    // showing: red normal, green hover, blue down.
    FButton->setPicture(TmtVisualizationButtonItem::PictureNormal,
                        solid({40, 30}, qRgb(200, 0, 0)));
    FButton->setPicture(TmtVisualizationButtonItem::PictureOnMouse,
                        solid({40, 30}, qRgb(0, 200, 0)));
    FButton->setPicture(TmtVisualizationButtonItem::PictureDown, solid({40, 30}, qRgb(0, 0, 200)));
    // At (20, 20) with a 40 by 30 picture the button covers x 20 to 59 and y 20 to 49; (40, 35)
    // hovers it and (25, 25) samples its picture.
    FButton->setLeft(20);
    FButton->setTop(20);
    FButton->setHint(QStringLiteral("재생 버튼"));
    FButton->setVisible(true);
    FCheck = FSurface->AddButton();
    FCheck->setPicture(TmtVisualizationButtonItem::PictureNormal,
                       solid({40, 30}, qRgb(90, 90, 90)));
    FCheck->setPicture(TmtVisualizationButtonItem::PictureChecked,
                       solid({40, 30}, qRgb(250, 250, 0)));
    FCheck->setButtonType(mtButtonCheck);
    // The check button covers x 120 to 159, so (140, 35) clicks it and (125, 25) samples it.
    FCheck->setLeft(120);
    FCheck->setTop(20);
    FCheck->setVisible(true);
    FSurface->setEnabledVisualization(true);
    FSurface->show();
    QVERIFY(QTest::qWaitForWindowExposed(FSurface.get()));
    // Gives the first frames time to reach the screen before the pointer moves.
    QTest::qWait(200);
}

void TestAboutBox::cleanupTestCase()
{
    // The separate surface goes first; the box is freed only if it did not already free itself on
    // closing.
    FSurface.reset();
    if (FAbout)
        delete FAbout;
    for (const char *scheme : {"mailto", "file", "http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestAboutBox::hintsAfterDelay()
{
    QElapsedTimer clock;
    clock.start();
    qint64 lastMove = -1;
    qint64 hintShown = -1;
    // The watchers write to this function's variables: they go with it (connected to the test
    // object, they wrote into whatever the next test kept on the stack there).
    QObject scope;
    connect(FButton, &TmtVisualizationItem::OnMouseMove, &scope,
            [&] { lastMove = clock.elapsed(); });
    connect(FSurface->tmrHint(), &QTimer::timeout, &scope, [&] { hintShown = clock.elapsed(); });

    // (10, 80) lies outside both button rectangles, so the next move counts as entering the
    // button.
    QVERIFY(moveTo(FSurface->mapToGlobal(QPoint(10, 80)))); // on the picture, off the buttons
    QTest::qWait(100);
    QVERIFY(moveTo(FSurface->mapToGlobal(QPoint(40, 35))));
    QTRY_COMPARE(FButton->MouseAction(), mtMouseOver);
    // Hovering shows at once; the hint waits.
    QCOMPARE(FSurface->Hint(), QStringLiteral("재생 버튼"));
    QVERIFY(!QToolTip::isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
    QCOMPARE(QToolTip::text(), QStringLiteral("재생 버튼"));
    QVERIFY(lastMove >= 0 && hintShown >= 0);
    // The gap runs from the last move over the button to the hint timer's timeout; one millisecond
    // is allowed for elapsed() rounding.
    QVERIFY2(hintShown - lastMove >= TmtVisualization::kHintDelay - 1,
             qPrintable(QString::number(hintShown - lastMove)));
    // The hover picture reached the screen.
    QTRY_COMPARE(grabClient(FSurface.get()).pixel(25, 25), qRgb(0, 200, 0));

    // (100, 80) is off both buttons: normal picture and an empty hint.
    QVERIFY(moveTo(FSurface->mapToGlobal(QPoint(100, 80))));
    QTRY_COMPARE(FButton->MouseAction(), mtMouseNormal);
    QVERIFY(FSurface->Hint().isEmpty());
    QTRY_VERIFY(!QToolTip::isVisible());
    // Off every button with a hint: no hint comes back.
    QTest::qWait(TmtVisualization::kHintDelay + 100);
    QVERIFY(!QToolTip::isVisible());
}

void TestAboutBox::buttonsRespondToRealClicks()
{
    QSignalSpy clicks(FCheck, &TmtVisualizationItem::OnClick);
    QSignalSpy ups(FButton, &TmtVisualizationItem::OnMouseUp);
    QSignalSpy downs(FButton, &TmtVisualizationItem::OnMouseDown);
    QSignalSpy surfaceClicks(FSurface.get(), &TmtVisualization::OnClick);

    QVERIFY(clickAt(FSurface->mapToGlobal(QPoint(140, 35))));
    QTRY_COMPARE(clicks.count(), 1);
    QVERIFY(FCheck->ButtonCheckState());
    // Moving off the button removes the hover picture, so the yellow read at (125, 25) is the
    // checked picture itself.
    QVERIFY(moveTo(FSurface->mapToGlobal(QPoint(100, 80)))); // leave it: the checked picture
    QTRY_COMPARE(grabClient(FSurface.get()).pixel(125, 25), qRgb(250, 250, 0));
    QVERIFY(clickAt(FSurface->mapToGlobal(QPoint(140, 35))));
    QTRY_COMPARE(clicks.count(), 2);
    QVERIFY(!FCheck->ButtonCheckState());

    // Held down: the down picture; released: OnMouseUp and back to normal.
    QVERIFY(
        xdotool({"mousemove", QString::number(FSurface->mapToGlobal(QPoint(40, 35)).x()),
                 QString::number(FSurface->mapToGlobal(QPoint(40, 35)).y()), "mousedown", "1"}));
    QTRY_COMPARE(FButton->MouseAction(), mtMouseDown);
    QCOMPARE(downs.count(), 1);
    QTRY_COMPARE(grabClient(FSurface.get()).pixel(25, 25), qRgb(0, 0, 200));
    QVERIFY(xdotool({"mouseup", "1"}));
    QTRY_COMPARE(ups.count(), 1);
    QCOMPARE(FButton->MouseAction(), mtMouseNormal);
    // Clicks taken by a button do not reach the surface's own OnClick.
    QCOMPARE(surfaceClicks.count(), 0);
    QVERIFY(moveTo(FSurface->mapToGlobal(QPoint(100, 80))));
    FSurface->hide(); // the About box is modal: out of its way
}

void TestAboutBox::boxOnScreen()
{
    // A second call at the check below must hand back this same box, not a new one.
    FAbout = TfrmAbout::pcShowAbout(QStringLiteral("Pinaro 0.1.0.1"));
    QVERIFY(FAbout);
    QVERIFY(QTest::qWaitForWindowExposed(FAbout));
    // Together with the expose wait, lets the animation start before the box is inspected.
    QTest::qWait(300);
    QCOMPARE(TfrmAbout::pcShowAbout(QStringLiteral("Pinaro 0.1.0.1")), FAbout.data());

    QCOMPARE(FAbout->windowTitle(), QStringLiteral("정보"));
    QCOMPARE(FAbout->size(), QSize(235, 153));
    TmtVisualization *surface = FAbout->mtVisualization();
    QCOMPARE(surface->geometry(), QRect(0, 0, 235, 153));
    QCOMPARE(surface->MovementType(), elMovement8);
    QVERIFY(surface->EnabledVisualization());
    // Mouse events are off, yet caption moving is on; dragByPicture relies on the latter.
    QVERIFY(!surface->EnabledMouseEvent());
    QVERIFY(surface->EnabledCaptionMove());
    QCOMPARE(surface->ButtonCollection()->Count(), 0);
    QCOMPARE(surface->GetLabel(0)->Caption(), QStringLiteral("Pinaro 0.1.0.1"));
    QVERIFY(surface->GetLabel(1)->Caption().startsWith(QStringLiteral("만든이 : ")));
    QVERIFY(surface->GetLabel(2)->Caption().startsWith(QStringLiteral("홈페이지 : ")));
    // Exactly three labels: title, maker and home page.
    QVERIFY(surface->GetLabel(3) == nullptr);
    QCOMPARE(surface->GetLabel(0)->ItemRect(), QRect(0, 50, 235, 20));
    QCOMPARE(surface->GetLabel(2)->ItemRect(), QRect(0, 120, 235, 20));
    QCOMPARE(FAbout->windowModality(), Qt::ApplicationModal);
    // Effects were dealt when it was shown.
    QVERIFY(surface->State().p3 > 0);

    // The window stays above others and keeps out of the taskbar; each property is read by its own
    // xprop run.
    QVERIFY(xprop(FAbout->winId(), "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"));
    QVERIFY(xprop(FAbout->winId(), "_NET_WM_STATE").contains("_NET_WM_STATE_SKIP_TASKBAR"));
    // A 30-pixel Manhattan margin allows for window decorations around the box.
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint boxCentre = FAbout->geometry().center();
    QVERIFY2((boxCentre - centre).manhattanLength() <= 30,
             qPrintable(QStringLiteral("%1,%2").arg(boxCentre.x()).arg(boxCentre.y())));
}

void TestAboutBox::screenshotsAlive()
{
    TmtVisualization *surface = FAbout->mtVisualization();
    const QRect client(surface->mapToGlobal(QPoint(0, 0)), surface->size());
    // This wait plus the 300 ms in boxOnScreen places the first shot about a second after showing.
    QTest::qWait(700); // about 1 s after showing
    const QImage first = screenshot(QStringLiteral("about-1s.png"));
    QVERIFY(!first.isNull());
    QTest::qWait(4000);
    const QImage later = screenshot(QStringLiteral("about-5s.png"));
    QVERIFY(!later.isNull());
    // Crops each full-screen shot to the surface's global rectangle.
    const QImage a = first.copy(client);
    const QImage b = later.copy(client);
    a.save(QStringLiteral(PINARO_SHOTS_DIR "/about-1s-box.png"));
    b.save(QStringLiteral(PINARO_SHOTS_DIR "/about-5s-box.png"));

    // Over four seconds more than 30% of pixels changed and the picture holds over 200 colours, so
    // it is animated rather than still.
    QVERIFY2(differingShare(a, b) > 0.3, qPrintable(QString::number(differingShare(a, b))));
    QVERIFY2(distinctColours(b) > 200, qPrintable(QString::number(distinctColours(b))));
    // The white title is there, and the picture behind it is not white itself.
    const QRect title = surface->GetLabel(0)->ItemRect();
    for (const QImage *shot : {&a, &b}) {
        const int white = whitePixels(*shot, title);
        // Above 40 white pixels the text is drawn; under half the rectangle (2350 of 4700 for a
        // 235 by 20 title) the background behind it is not white.
        QVERIFY2(white > 40 && white < title.width() * title.height() / 2,
                 qPrintable(QString::number(white)));
    }
    for (int i = 1; i <= 2; ++i)
        QVERIFY(whitePixels(b, surface->GetLabel(i)->ItemRect()) > 40);

    // Between two close frames the picture moves as well.
    const QImage now = grabClient(surface);
    QTest::qWait(150);
    QVERIFY(differingShare(now, grabClient(surface)) > 0.05);
}

void TestAboutBox::linksReachTheOpener()
{
    FRecorder.FUrls.clear();
    TmtVisualization *surface = FAbout->mtVisualization();
    // Label 1 carries the mail link; its caption shows the address that ends up as the URL's path.
    QVERIFY(clickAt(labelSpot(1)));
    QTRY_COMPARE(FRecorder.FUrls.size(), 1);
    QCOMPARE(FRecorder.FUrls[0].scheme(), QStringLiteral("mailto"));
    QCOMPARE(FRecorder.FUrls[0], TfrmAbout::fcMailUrl());
    QVERIFY(surface->GetLabel(1)->Caption().contains(FRecorder.FUrls[0].path()));

    // The home page line is clicked near its left end, at x 30, rather than in the middle.
    QVERIFY(clickAt(labelSpot(2, 30)));
    QTRY_COMPARE(FRecorder.FUrls.size(), 2);
    QCOMPARE(FRecorder.FUrls[1], TfrmAbout::fcHomeUrl());
    QVERIFY(FRecorder.FUrls[1].isValid());

    // The title opens nothing; neither does a click exactly on the mail line's top edge.
    QVERIFY(clickAt(labelSpot(0)));
    const QPoint edge = surface->mapToGlobal(QPoint(117, 100));
    QVERIFY(clickAt(edge));
    // Gives a wrongly taken link time to arrive before the count is checked.
    QTest::qWait(300);
    QCOMPARE(FRecorder.FUrls.size(), 2);
    QTest::qWait(300);
}

void TestAboutBox::dragByPicture()
{
    // A quick click on the picture moves nothing, also once the pointer goes on.
    const QPoint start = FAbout->pos();
    // A click followed by a move with the button up must not drag the box.
    QVERIFY(clickAt(FAbout->mtVisualization()->mapToGlobal(QPoint(30, 30))));
    QVERIFY(moveTo(FAbout->mtVisualization()->mapToGlobal(QPoint(90, 60))));
    QTest::qWait(200);
    QCOMPARE(FAbout->pos(), start);

    const QPoint before = FAbout->pos();
    // Twelve steps of 15 ms each, reaching from + by * i / 12; QPoint division rounds, so step 1
    // moves by (5, 3) and step 12 by the whole (60, 40).
    const QPoint from = FAbout->mtVisualization()->mapToGlobal(QPoint(20, 20));
    const QPoint by(60, 40);
    QVERIFY(xdotool(
        {"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"}));
    for (int i = 1; i <= 12; ++i) {
        const QPoint at = from + by * i / 12;
        QVERIFY(moveTo(at));
        QTest::qWait(15);
    }
    QVERIFY(xdotool({"mouseup", "1"}));
    // The box must follow within 4 pixels Manhattan of its start plus (60, 40).
    QTRY_VERIFY_WITH_TIMEOUT((FAbout->pos() - (before + by)).manhattanLength() <= 4, 3000);
    // Still the two URLs from linksReachTheOpener.
    QCOMPARE(FRecorder.FUrls.size(), 2); // no link was taken for a drag
}

void TestAboutBox::idleWhenHiddenOrClosed()
{
    TmtVisualization *surface = FAbout->mtVisualization();
    // While shown, the render, draw and colour timers run and the FPS timer does not.
    QVERIFY(surface->RenderTimer()->isActive() && surface->tmrDraw()->isActive() &&
            surface->ColorTimer()->isActive());
    QVERIFY(!surface->FPSTimer()->isActive());
    // Hiding stops every timer, so the frame count must stay put over 300 ms.
    FAbout->hide();
    QVERIFY(!surface->fcAnyTimerActive());
    const int frames = surface->FrameCount();
    QTest::qWait(300);
    QCOMPARE(surface->FrameCount(), frames);
    FAbout->show();
    QVERIFY(QTest::qWaitForWindowExposed(FAbout));
    // Showing again restarts the timers, and more than three new frames must follow.
    QTRY_VERIFY(surface->FrameCount() > frames + 3);

    // Escape closes it, and closing frees it with its timers.
    QPointer<TmtVisualization> watched(surface);
    // Escape must reach the box, so it has to be the active window first.
    FAbout->activateWindow();
    QTRY_VERIFY(FAbout->isActiveWindow());
    QVERIFY(xdotool({"key", "Escape"}));
    QTRY_VERIFY(FAbout.isNull());
    QVERIFY(watched.isNull());
}

// moc reads the slot declarations, so unnamedLinksLeftOut runs even though its body follows this
// macro.
QTEST_MAIN(TestAboutBox)
// A build that names no mail address or home page shows no made-up one and no dead link.
void TestAboutBox::unnamedLinksLeftOut()
{
    // Saved and restored below, so the links set in initTestCase hold again afterwards.
    const TfrmAbout::TLinks named = TfrmAbout::fcLinks();
    TfrmAbout::pcSetLinks({QStringLiteral("Pinaro 팀"), {}, {}});
    {
        // A box built on the stack and never shown, destroyed at the end of this block.
        TfrmAbout box;
        TmtVisualization *surface = box.mtVisualization();
        QCOMPARE(surface->GetLabel(1)->Caption(), QStringLiteral("만든이 : Pinaro 팀"));
        // Without a home page the third label is not created at all.
        QVERIFY(surface->GetLabel(2) == nullptr);
        QVERIFY(TfrmAbout::fcMailUrl().isEmpty());
        QVERIFY(TfrmAbout::fcHomeUrl().isEmpty());
    }
    TfrmAbout::pcSetLinks(named);
}

#include "tst_aboutbox.moc"
