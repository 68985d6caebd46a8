// A memo moved, stacked and hiding itself in the test desktop, driven through the X server as
// a person would: snapping to the work area's edges, auto-hide, read-only, the stay modes, and
// what a memo looks like when it opens, rolled up or snapped.
#include "TNQBlinkLabel.h"
#include "TNQFramePanel.h"
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TNQScrollGauge.h"
#include "TMagneticDrag.h"
#include "TMagneticForm.h"
#include "TMemoAutoHide.h"
#include "TMemoDragMove.h"
#include "TMemoPopupMenu.h"
#include "TNQRichEdit.h"
#include "TfrmAutoHide.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "NQTestFiles.h"
#include "NQTestTimers.h"
#include "NQTestX11.h"

// After Qt's headers: Xlib's macros clash with them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
using NQTestX11::xdotool;

bool pointerTo(const QPoint &AAt)
{
    return xdotool({"mousemove", QString::number(AAt.x()), QString::number(AAt.y())});
}

QString xprop(WId AWindow, const QString &AProperty)
{
    QProcess p;
    p.start("xprop", {"-id", QString::number(AWindow), AProperty});
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Bottom to top, as the window manager stacks the managed windows.
QList<WId> stacking()
{
    QProcess p;
    p.start("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    p.waitForFinished(5000);
    QList<WId> ids;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString &part : out.section('#', 1).split(',', Qt::SkipEmptyParts))
        ids << WId(part.trimmed().toULongLong(nullptr, 16));
    return ids;
}

void shot(const QString &AName)
{
    QDir().mkpath(PINARO_SHOTS_DIR);
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(PINARO_SHOTS_DIR "/") +
                                                         AName);
}

QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A dock window that reserves a strip of the screen, as a panel does.
class TStrutPanel
{
public:
    TStrutPanel(int ALeft, int AHeight)
    {
        FDisplay = XOpenDisplay(nullptr);
        if (!FDisplay)
            return;
        FWindow = XCreateSimpleWindow(FDisplay, DefaultRootWindow(FDisplay), 0, 0, ALeft, AHeight,
                                      0, 0, 0x404040);
        const Atom type = XInternAtom(FDisplay, "_NET_WM_WINDOW_TYPE", False);
        const Atom dock = XInternAtom(FDisplay, "_NET_WM_WINDOW_TYPE_DOCK", False);
        XChangeProperty(FDisplay, FWindow, type, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&dock), 1);
        long strut[12] = {ALeft, 0, 0, 0, 0, AHeight - 1, 0, 0, 0, 0, 0, 0};
        XChangeProperty(FDisplay, FWindow, XInternAtom(FDisplay, "_NET_WM_STRUT_PARTIAL", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(strut), 12);
        XChangeProperty(FDisplay, FWindow, XInternAtom(FDisplay, "_NET_WM_STRUT", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(strut), 4);
        XMapWindow(FDisplay, FWindow);
        XFlush(FDisplay);
    }
    ~TStrutPanel()
    {
        if (!FDisplay)
            return;
        XDestroyWindow(FDisplay, FWindow);
        XCloseDisplay(FDisplay);
    }
    TStrutPanel(const TStrutPanel &) = delete;
    TStrutPanel &operator=(const TStrutPanel &) = delete;

private:
    Display *FDisplay = nullptr;
    Window FWindow = 0;
};

const char *kMemo =
    R"(<Memo CreateDateTime="%1" Caption="%2" Visible="true"><FormInfo %3/></Memo>)";

QByteArray memo(int AnId, const QString &ACaption, const QString &AFormInfo)
{
    return QString::fromLatin1(kMemo).arg(100000000000LL + AnId).arg(ACaption, AFormInfo).toUtf8();
}
} // namespace

class TestMemoDrag : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowTitleAndHintsInEveryStayMode();
    void gaugeRunsFullHeightFromTheStart();
    void rolledUpTabShowsTitleAlone();
    void newMemosDoNotCoverEachOther();
    void dragSnapsToEdgeAndPullsAway();
    void escapeTakesTheMemoBack();
    void lostGrabEndsTheDrag();
    void ctrlAltDragFromTheTextSnapsToo();
    void doubleClickStillRollsUpWithSnapping();
    void withoutSnappingTheWindowManagerMoves();
    void panelIsOutsideTheWorkArea();
    void secondMonitorSnapsOnlyToPrimaryLines();
    void autoHideFollowsThePointer();
    void autoHideInformationShowsUntilTurnedOff();
    void readOnlyUntilDoubleClick();
    void stayModesAgainstRaisedWindows();

private:
    TfrmMemo *start(const QByteArray &AMemos, const QByteArray &AListAttributes = {});
    TfrmMemo *memoAt(int AIndex) const { return FMain->Memo(AIndex)->frmMemo; }
    QString data(const QString &AName) const { return FDir->filePath(AName); }
    // Moves the pointer (button held or not) in small steps, as a hand does.
    bool glide(const QPoint &AFrom, const QPoint &ATo, int AnStep = 4);
    QPoint grabPoint(TfrmMemo *AMemo) const { return AMemo->mapToGlobal(QPoint(120, 8)); }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TfrmMain> FMain;
};

void TestMemoDrag::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    NQMessageBox::setHook([](const QString &, const QString &, unsigned) { return 1; });
}

void TestMemoDrag::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    qputenv("PINARO_DATA_DIR", FDir->path().toUtf8());
    NQPaths::resetDataDirectory();
}

void TestMemoDrag::cleanup()
{
    FMain.reset();
    FDir.reset();
    xdotool({"mouseup", "1"}); // a failed drag must not leave the button down for the next
}

TfrmMemo *TestMemoDrag::start(const QByteArray &AMemos, const QByteArray &AListAttributes)
{
    NQTestFiles::writeFile(data("nqmemo.xml"),
                           "<MemoList " + AListAttributes + ">" + AMemos + "</MemoList>");
    FMain = std::make_unique<TfrmMain>();
    FMain->FormCreate();
    for (int i = 0; i < FMain->MemoCount(); ++i)
        if (memoAt(i) && !QTest::qWaitForWindowExposed(memoAt(i)))
            return nullptr;
    return FMain->MemoCount() > 0 ? memoAt(0) : nullptr;
}

void TestMemoDrag::windowTitleAndHintsInEveryStayMode()
{
    start(memo(1, "장보기 목록", R"(Left="100" Top="100" Width="200" Height="150" Stay="OnTop")") +
          memo(2, "밑에 붙은 메모",
               R"(Left="350" Top="100" Width="200" Height="150" Stay="OnBottom")") +
          memo(3, "보통 메모", R"(Left="600" Top="100" Width="200" Height="150")"));
    const char *captions[] = {"장보기 목록", "밑에 붙은 메모", "보통 메모"};
    const char *states[] = {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_BELOW", nullptr};
    for (int i = 0; i < 3; ++i) {
        const WId id = memoAt(i)->winId();
        QTRY_VERIFY2(xprop(id, "_NET_WM_NAME").contains(QString::fromUtf8(captions[i])),
                     qPrintable(xprop(id, "_NET_WM_NAME")));
        const QString state = xprop(id, "_NET_WM_STATE");
        QVERIFY2(state.contains("_NET_WM_STATE_SKIP_TASKBAR"), qPrintable(state));
        QVERIFY2(state.contains("_NET_WM_STATE_SKIP_PAGER"), qPrintable(state));
        if (states[i])
            QVERIFY2(state.contains(states[i]), qPrintable(state));
        else
            QVERIFY(!state.contains("_ABOVE") && !state.contains("_BELOW"));
    }
}

void TestMemoDrag::gaugeRunsFullHeightFromTheStart()
{
    TfrmMemo *m = start(memo(
        1, "스크롤 메모",
        R"(Left="200" Top="150" Width="260" Height="300" VerticalScrollerBar="true" TitleBarOnTop="true")"));
    QVERIFY(m->gbV()->isVisible());
    // The gauge spans the text from the first paint on, not a stub until the first resize.
    QTRY_COMPARE(m->gbV()->height(), m->rve()->viewport()->height() - 4);
    QVERIFY(m->gbV()->height() > 200);
    QCOMPARE(m->gbV()->geometry().right(), m->pnlBack()->width() - 3);
}

void TestMemoDrag::rolledUpTabShowsTitleAlone()
{
    TfrmMemo *m = start(memo(
        1, "회의 준비 메모",
        R"(Left="200" Top="150" Width="260" Height="200" TitleBarOnTop="true" MiniMode="true")"));
    m->rve()->setPlainText(
        QStringLiteral("이 글은 말린 탭에 보이지 않아야 합니다\n둘째 줄\n셋째 줄"));
    QTRY_COMPARE(m->size(), QSize(50, 30));
    QVERIFY(!m->rve()->isVisible());
    QVERIFY(m->lblMove()->isVisible());
    shot("memo-rolled-up.png");
    m->SetMiniMode(false);
    QTRY_COMPARE(m->size(), QSize(260, 200));
    QVERIFY(m->rve()->isVisible());
}

void TestMemoDrag::newMemosDoNotCoverEachOther()
{
    start({});
    FMain->pcNewMemo();
    FMain->pcNewMemo();
    FMain->pcNewMemo();
    QCOMPARE(FMain->MemoCount(), 3);
    QList<QPoint> places;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(QTest::qWaitForWindowExposed(memoAt(i)));
        places << memoAt(i)->pos();
    }
    const QPoint step(TfrmMemo::kTitleHeight, TfrmMemo::kTitleHeight);
    QCOMPARE(places.at(1), places.at(0) + step);
    QCOMPARE(places.at(2), places.at(1) + step);
}

bool TestMemoDrag::glide(const QPoint &AFrom, const QPoint &ATo, int AnStep)
{
    const QPoint d = ATo - AFrom;
    const int steps = qMax(1, qMax(qAbs(d.x()), qAbs(d.y())) / AnStep);
    for (int i = 1; i <= steps; ++i)
        if (!pointerTo(AFrom + d * i / steps))
            return false;
    return true;
}

void TestMemoDrag::dragSnapsToEdgeAndPullsAway()
{
    TfrmMemo *m = start(memo(
        1, "자석 메모",
        R"(Left="300" Top="300" Width="260" Height="180" TitleBarOnTop="true" Magnetic="true")"));
    m->rve()->setPlainText(QStringLiteral("끌어서 화면 가장자리에 붙이기"));
    QVERIFY(m->mf()->Enable());
    const QRect work = workArea();
    const QPoint grab = grabPoint(m);
    const QPoint offset = grab - m->pos();
    QVERIFY(xdotool(
        {"mousemove", QString::number(grab.x()), QString::number(grab.y()), "mousedown", "1"}));
    // To 8 pixels from the work area's left edge, button held: the memo jumps flush.
    const QPoint near(work.left() + 8 + offset.x(), grab.y());
    QVERIFY(glide(grab, near));
    QTRY_VERIFY(m->mf()->IsDragging());
    QTRY_COMPARE(m->x(), work.left());
    QCOMPARE(m->mf()->StartPos, offset);
    QCOMPARE(m->mf()->WorkArea, work);
    // Pulling back to the right: caught up to 20 pixels from the grab point, then it follows.
    for (int pulled = 2; pulled <= 30; pulled += 2) {
        QVERIFY(pointerTo(near + QPoint(pulled, 0)));
        const int expected = 8 + pulled > 20 ? work.left() + 8 + pulled : work.left();
        QTRY_COMPARE(m->x(), expected);
    }
    // Into the top-left corner, then let go: the memo stays flush with both edges.
    const QPoint corner(work.left() + 6 + offset.x(), work.top() + 6 + offset.y());
    QVERIFY(glide(near + QPoint(30, 0), corner));
    QTRY_COMPARE(m->pos(), work.topLeft());
    QVERIFY(xdotool({"mouseup", "1"}));
    QTRY_VERIFY(!m->mf()->IsDragging());
    QCOMPARE(m->pos(), work.topLeft());
    QVERIFY(m->mf()->Drag()->StepCount() > 10);
    shot("memo-snapped.png");
    // The place is kept as the memo's own once it has settled.
    QTRY_VERIFY_WITH_TIMEOUT(
        NQTestFiles::readAll(data("nqmemo.xml"))
            .contains(QByteArray("Left=\"") + QByteArray::number(m->x()) + "\""),
        5000);
}

void TestMemoDrag::escapeTakesTheMemoBack()
{
    TfrmMemo *m = start(memo(
        1, "돌아가는 메모",
        R"(Left="400" Top="300" Width="260" Height="180" TitleBarOnTop="true" Magnetic="true")"));
    const QPoint before = m->pos();
    const QPoint grab = grabPoint(m);
    QVERIFY(xdotool(
        {"mousemove", QString::number(grab.x()), QString::number(grab.y()), "mousedown", "1"}));
    QVERIFY(glide(grab, grab + QPoint(-80, 60)));
    QTRY_COMPARE(m->pos(), before + QPoint(-80, 60));
    QVERIFY(xdotool({"key", "Escape"}));
    QTRY_VERIFY(!m->mf()->IsDragging());
    QTRY_COMPARE(m->pos(), before);
    // The rest of the gesture moves nothing.
    QVERIFY(glide(grab + QPoint(-80, 60), grab + QPoint(-120, 60)));
    QVERIFY(xdotool({"mouseup", "1"}));
    QTest::qWait(200);
    QCOMPARE(m->pos(), before);
}

void TestMemoDrag::lostGrabEndsTheDrag()
{
    TfrmMemo *m = start(memo(
        1, "놓친 메모",
        R"(Left="400" Top="300" Width="260" Height="180" TitleBarOnTop="true" Magnetic="true")"));
    const QPoint grab = grabPoint(m);
    QVERIFY(xdotool(
        {"mousemove", QString::number(grab.x()), QString::number(grab.y()), "mousedown", "1"}));
    QVERIFY(glide(grab, grab + QPoint(40, 0)));
    QTRY_VERIFY(m->mf()->IsDragging());
    // Another window of the program takes the pointer (its menu, by a key): the drag is over
    // and the memo stays where it is.
    m->popMemo()->popup(QPoint(100, 100));
    QTRY_VERIFY(!m->mf()->IsDragging());
    const QPoint stopped = m->pos();
    m->popMemo()->close();
    QVERIFY(glide(grab + QPoint(40, 0), grab + QPoint(80, 0)));
    QVERIFY(xdotool({"mouseup", "1"}));
    QTest::qWait(200);
    QCOMPARE(m->pos(), stopped);

    // The memo hidden in the middle of a drag (an alarm's blinking does that).
    QVERIFY(xdotool({"mousemove", QString::number(grabPoint(m).x()),
                     QString::number(grabPoint(m).y()), "mousedown", "1"}));
    QVERIFY(glide(grabPoint(m), grabPoint(m) + QPoint(0, 40)));
    QTRY_VERIFY(m->mf()->IsDragging());
    m->hide();
    QVERIFY(!m->mf()->IsDragging());
    QVERIFY(xdotool({"mouseup", "1"}));
    QVERIFY(!QWidget::mouseGrabber());
    QVERIFY(!QWidget::keyboardGrabber());
}

void TestMemoDrag::ctrlAltDragFromTheTextSnapsToo()
{
    TfrmMemo *m = start(memo(1, "글에서 끄는 메모",
                             R"(Left="400" Top="300" Width="260" Height="180" Magnetic="true")"));
    m->rve()->setPlainText(QStringLiteral("Ctrl+Alt 를 누르고 글에서 끌기"));
    const QRect work = workArea();
    const QPoint grab = m->mapToGlobal(QPoint(130, 100));
    const QPoint offset = grab - m->pos();
    QVERIFY(xdotool({"mousemove", QString::number(grab.x()), QString::number(grab.y()), "keydown",
                     "ctrl+alt", "mousedown", "1"}));
    const QPoint bottom(grab.x(), work.bottom() + 1 - m->height() + offset.y() - 7);
    QVERIFY(glide(grab, bottom));
    QVERIFY(xdotool({"mouseup", "1", "keyup", "ctrl+alt"}));
    QTRY_VERIFY(!m->mf()->IsDragging());
    QCOMPARE(m->y() + m->height(), work.bottom() + 1); // flush with the bottom edge
    QVERIFY(!m->rve()->textCursor().hasSelection());   // the drag selected no text
}

void TestMemoDrag::doubleClickStillRollsUpWithSnapping()
{
    TfrmMemo *m = start(memo(
        1, "말리는 메모",
        R"(Left="400" Top="300" Width="260" Height="180" TitleBarOnTop="true" Magnetic="true")"));
    const QPoint before = m->pos();
    const QPoint title = grabPoint(m);
    QVERIFY(xdotool({"mousemove", QString::number(title.x()), QString::number(title.y()), "click",
                     "--repeat", "2", "--delay", "120", "1"}));
    QTRY_VERIFY(m->MiniMode());
    QCOMPARE(m->pos(), before);
    QCOMPARE(m->mf()->Drag()->StepCount(), 0);
}

void TestMemoDrag::withoutSnappingTheWindowManagerMoves()
{
    TfrmMemo *m = start(memo(
        1, "보통 메모", R"(Left="400" Top="300" Width="260" Height="180" TitleBarOnTop="true")"));
    QVERIFY(!m->mf()->Enable());
    const int moves = m->DragMove()->MoveCount();
    const QPoint before = m->pos();
    const QPoint grab = grabPoint(m);
    QVERIFY(xdotool(
        {"mousemove", QString::number(grab.x()), QString::number(grab.y()), "mousedown", "1"}));
    QVERIFY(glide(grab, grab + QPoint(-60, -40)));
    QVERIFY(xdotool({"mouseup", "1"}));
    QTRY_VERIFY((m->pos() - (before + QPoint(-60, -40))).manhattanLength() <=
                QApplication::startDragDistance() + 4);
    QCOMPARE(m->DragMove()->MoveCount(), moves + 1);
    QCOMPARE(m->mf()->Drag()->StepCount(), 0); // our loop never ran

    // The menu item switches snapping, and is saved with the memo.
    m->popMemo()->mnuMagnetic->trigger();
    QVERIFY(m->mf()->Enable());
    m->Save();
    QVERIFY(NQTestFiles::readAll(data("nqmemo.xml")).contains("Magnetic=\"true\""));
}

void TestMemoDrag::panelIsOutsideTheWorkArea()
{
    TfrmMemo *m = start(memo(
        1, "패널 옆 메모",
        R"(Left="400" Top="300" Width="260" Height="180" TitleBarOnTop="true" Magnetic="true")"));
    TStrutPanel panel(64, QGuiApplication::primaryScreen()->geometry().height());
    QTRY_COMPARE(workArea().left(), 64);
    const QPoint grab = grabPoint(m);
    const QPoint offset = grab - m->pos();
    QVERIFY(xdotool(
        {"mousemove", QString::number(grab.x()), QString::number(grab.y()), "mousedown", "1"}));
    QVERIFY(glide(grab, QPoint(64 + 7 + offset.x(), grab.y())));
    QTRY_COMPARE(m->x(), 64);
    QCOMPARE(m->mf()->WorkArea.left(), 64);
    QVERIFY(xdotool({"mouseup", "1"}));
    QTRY_VERIFY(!m->mf()->IsDragging());
    QCOMPARE(m->x(), 64);
}

void TestMemoDrag::secondMonitorSnapsOnlyToPrimaryLines()
{
    // The test screen split into two monitors side by side, the left one primary.
    const auto xrandr = [](const QStringList &AArgs) {
        return QProcess::execute("xrandr", AArgs) == 0;
    };
    const QSize full = QGuiApplication::primaryScreen()->geometry().size();
    const QString half = QStringLiteral("%1/169x%2/212").arg(full.width() / 2).arg(full.height());
    if (!xrandr({"--setmonitor", "*LEFT", half + "+0+0", "screen"}) ||
        !xrandr({"--setmonitor", "RIGHT", half + QStringLiteral("+%1+0").arg(full.width() / 2),
                 "none"}))
        QSKIP("the X server cannot split its screen into monitors");
    const struct TRestore
    {
        ~TRestore()
        {
            QProcess::execute("xrandr", {"--delmonitor", "LEFT"});
            QProcess::execute("xrandr", {"--delmonitor", "RIGHT"});
            QTRY_COMPARE(QGuiApplication::screens().size(), 1);
        }
    } restore;
    QTRY_COMPARE(QGuiApplication::screens().size(), 2);
    const int seam = full.width() / 2;
    QTRY_COMPARE(workArea().right(), seam - 1);

    TfrmMemo *m = start(memo(
        1, "둘째 화면 메모",
        R"(Left="900" Top="300" Width="260" Height="180" TitleBarOnTop="true" Magnetic="true")"));
    const QPoint grab = grabPoint(m);
    const QPoint offset = grab - m->pos();
    QVERIFY(xdotool(
        {"mousemove", QString::number(grab.x()), QString::number(grab.y()), "mousedown", "1"}));
    // Its left edge 5 pixels right of the second monitor's edge: that edge does not attract.
    const QPoint nearSeam(seam + 5 + offset.x(), grab.y());
    QVERIFY(glide(grab, nearSeam));
    QTRY_COMPARE(m->x(), seam + 5);
    QCOMPARE(m->mf()->WorkArea, workArea());
    // Its right edge 5 pixels short of the second monitor's right edge: nor does that one.
    const QPoint nearRight(full.width() - 5 - m->width() + offset.x(), grab.y());
    QVERIFY(glide(nearSeam, nearRight));
    QTRY_COMPARE(m->x(), full.width() - 5 - m->width());
    // The primary work area's top line runs on: near it, the memo snaps up.
    const QPoint nearTop(nearRight.x(), 6 + offset.y());
    QVERIFY(glide(nearRight, nearTop));
    QTRY_COMPARE(m->y(), 0);
    QCOMPARE(m->x(), full.width() - 5 - m->width());
    QVERIFY(xdotool({"mouseup", "1"}));
    QTRY_VERIFY(!m->mf()->IsDragging());
}

void TestMemoDrag::autoHideFollowsThePointer()
{
    TfrmMemo *m = start(
        memo(1, "숨는 메모", R"(Left="400" Top="300" Width="260" Height="180" AutoHide="true")"),
        R"(AutoHide="true")");
    const QPoint away(150, 150);
    const QPoint inside = m->geometry().center();
    QVERIFY(pointerTo(away));
    QTest::qWait(200);
    QVERIFY(m->isVisible());

    QVERIFY(glide(away, inside, 20));
    QTRY_VERIFY(!m->isVisible());
    QVERIFY(m->AutoHide()->IsWaiting());
    QVERIFY(pointerTo(inside + QPoint(60, 40))); // still over its place: it stays away
    for (int tick = 0; tick < 3; ++tick)
        QVERIFY(NQTestTimers::fire(m->AutoHide()->tmrVisible()));
    QVERIFY(!m->isVisible());

    QElapsedTimer clock;
    QVERIFY(pointerTo(away));
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(m->isVisible(), 3000);
    qInfo("back %lld ms after the pointer left", clock.elapsed());
    QVERIFY(!m->AutoHide()->IsWaiting());
    QCOMPARE(m->pos(), QPoint(400, 300));
    QTRY_VERIFY(xprop(m->windowHandle()->winId(), "_NET_WM_STATE").contains("SKIP_TASKBAR"));

    // With Ctrl held the memo can be reached and stays.
    QVERIFY(xdotool({"keydown", "ctrl"}));
    QVERIFY(glide(away, inside, 20));
    QTest::qWait(400);
    QVERIFY(m->isVisible());
    QVERIFY(xdotool({"keyup", "ctrl"}));
    QVERIFY(pointerTo(inside + QPoint(5, 5))); // without it, the next move sends it away
    QTRY_VERIFY(!m->isVisible());
    QVERIFY(pointerTo(away));
    QTRY_VERIFY_WITH_TIMEOUT(m->isVisible(), 3000);
}

namespace {
// Answers the information dialog from inside its own modal loop: the key that opened it
// does not return before the dialog closes.
struct TDialogAnswer
{
    bool isTick = false;
    int nShown = 0;
    QString strTitle;
    QSize size;
    QString strShot;

    void pcArm()
    {
        QTimer::singleShot(50, qApp, [this] { pcLook(0); });
    }
    void pcLook(int AnTries)
    {
        TfrmAutoHide *dialog = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TfrmAutoHide *>(w); d && d->isVisible())
                dialog = d;
        if (!dialog || !QTest::qWaitForWindowExposed(dialog, 50)) {
            if (AnTries < 60)
                QTimer::singleShot(50, qApp, [this, AnTries] { pcLook(AnTries + 1); });
            return;
        }
        ++nShown;
        strTitle = dialog->windowTitle();
        size = dialog->size();
        if (!strShot.isEmpty())
            shot(strShot);
        // A person's clicks, through the X server.
        if (isTick) {
            const QPoint box =
                dialog->chkNeverShow->mapToGlobal(QPoint(8, dialog->chkNeverShow->height() / 2));
            xdotool(
                {"mousemove", QString::number(box.x()), QString::number(box.y()), "click", "1"});
            QTRY_VERIFY(dialog->chkNeverShow->isChecked());
        }
        const QPoint ok = dialog->btnOK->mapToGlobal(dialog->btnOK->rect().center());
        xdotool({"mousemove", QString::number(ok.x()), QString::number(ok.y()), "click", "1"});
    }
};
} // namespace

void TestMemoDrag::autoHideInformationShowsUntilTurnedOff()
{
    TfrmMemo *m = start(memo(1, "정보 메모", R"(Left="40" Top="60" Width="200" Height="140")"));
    const QString id = QString::number(m->windowHandle()->winId());
    QVERIFY(pointerTo(QPoint(1000, 650)));
    const auto pressF11 = [&] {
        xdotool({"windowactivate", "--sync", id});
        xdotool({"key", "F11"});
    };

    TDialogAnswer first;
    first.strShot = "autohide-information.png";
    first.pcArm();
    pressF11();
    QTRY_COMPARE(first.nShown, 1);
    QTRY_VERIFY(!first.strTitle.isEmpty());
    QCOMPARE(first.strTitle, QStringLiteral("자동 숨기기 정보"));
    QCOMPARE(first.size, QSize(TfrmAutoHide::kClientWidth, TfrmAutoHide::kClientHeight));
    QTRY_VERIFY(m->popMemo()->mnuAutoHide->isChecked());
    QVERIFY(!FMain->fcGetAutoHide()); // closed without the box: it will show again

    pressF11(); // off: no dialog
    QTRY_VERIFY(!m->popMemo()->mnuAutoHide->isChecked());
    TDialogAnswer second;
    second.isTick = true;
    second.pcArm();
    pressF11();
    QTRY_COMPARE(second.nShown, 1);
    QTRY_VERIFY(FMain->fcGetAutoHide());
    QVERIFY(NQTestFiles::readAll(data("nqmemo.xml")).contains("<MemoList AutoHide=\"true\""));

    pressF11();
    TDialogAnswer third;
    third.pcArm();
    pressF11();
    QTRY_VERIFY(m->popMemo()->mnuAutoHide->isChecked());
    QTest::qWait(1000);
    QCOMPARE(third.nShown, 0);
}

void TestMemoDrag::readOnlyUntilDoubleClick()
{
    TfrmMemo *m = start(
        memo(1, "읽기 메모", R"(Left="300" Top="200" Width="300" Height="200" ReadOnly="true")"));
    m->rve()->setPlainText(QStringLiteral("alpha beta gamma"));
    xdotool({"windowactivate", "--sync", QString::number(m->windowHandle()->winId())});
    const QPoint word = m->rve()->viewport()->mapToGlobal(
        m->rve()->cursorRect(m->rve()->document()->find("beta")).center());
    QVERIFY(
        xdotool({"mousemove", QString::number(word.x()), QString::number(word.y()), "click", "1"}));
    QVERIFY(xdotool({"type", "xyz"}));
    QTest::qWait(200);
    QCOMPARE(m->rve()->toPlainText(), QStringLiteral("alpha beta gamma"));
    // No caret: the text can be selected with the mouse only.
    QVERIFY(
        !(m->rve()->textInteractionFlags() & (Qt::TextEditable | Qt::TextSelectableByKeyboard)));

    // Well after the first click, or the two would make a triple click.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 300);
    QVERIFY(xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    QTRY_VERIFY(!m->popMemo()->mnuReadOnly->isChecked());
    QVERIFY(!m->rve()->isReadOnly());
    QTRY_COMPARE(m->rve()->textCursor().selectedText(), QStringLiteral("beta"));
    QVERIFY(xdotool({"type", "delta"}));
    QTRY_COMPARE(m->rve()->toPlainText(), QStringLiteral("alpha delta gamma"));
    m->Save();
    QVERIFY(NQTestFiles::readAll(data("nqmemo.xml")).contains("ReadOnly=\"false\""));
}

void TestMemoDrag::stayModesAgainstRaisedWindows()
{
    TfrmMemo *m = start(
        memo(1, "바닥 메모", R"(Left="300" Top="200" Width="300" Height="200" Stay="OnBottom")"));
    QWidget other;
    other.setWindowTitle(QStringLiteral("다른 창"));
    other.setGeometry(380, 260, 300, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    const WId memoId = m->windowHandle()->winId();
    const WId otherId = other.windowHandle()->winId();
    const auto isBelow = [&] {
        const QList<WId> order = stacking();
        return order.indexOf(memoId) >= 0 && order.indexOf(memoId) < order.indexOf(otherId);
    };
    // A bottom memo stays under the other window even when it is raised itself.
    QTRY_VERIFY(isBelow());
    xdotool({"windowraise", QString::number(memoId)});
    m->raise();
    QTest::qWait(300);
    QVERIFY(isBelow());
    QVERIFY(xprop(memoId, "_NET_WM_STATE").contains("_NET_WM_STATE_BELOW"));

    // Back to neither: at once in the normal layer, so raising it puts it on top.
    m->popMemo()->mnuAlwayStayOnBottom->trigger();
    QTRY_VERIFY(!xprop(memoId, "_NET_WM_STATE").contains("_BELOW"));
    xdotool({"windowraise", QString::number(memoId)});
    QTRY_VERIFY(!isBelow());

    // On top: stays above the other window after that one is raised.
    m->popMemo()->mnuAlwayStayOnTop->trigger();
    QTRY_VERIFY(xprop(memoId, "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"));
    xdotool({"windowraise", QString::number(otherId)});
    other.raise();
    QTest::qWait(300);
    QVERIFY(!isBelow());
    // Checking bottom unchecks top, and the memo goes under again.
    m->popMemo()->mnuAlwayStayOnBottom->trigger();
    QVERIFY(!m->popMemo()->mnuAlwayStayOnTop->isChecked());
    QTRY_VERIFY(isBelow());
    const QString state = xprop(memoId, "_NET_WM_STATE");
    QVERIFY(state.contains("SKIP_TASKBAR") && state.contains("SKIP_PAGER"));
    QVERIFY(!state.contains("_ABOVE"));
}

QTEST_MAIN(TestMemoDrag)
#include "tst_memodrag.moc"
