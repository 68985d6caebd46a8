// A memo moved, stacked and hiding itself in the test desktop, driven through the X server as
// a person would: snapping to the work area's edges, auto-hide, read-only, the stay modes, and
// what a memo looks like when it opens, rolled up or snapped.
#include "NQBlinkLabel.h"
#include "NQFramePanel.h"
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "NQScrollGauge.h"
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
#include <QTemporaryDir>
#include <QTest>

#include "NQTestFiles.h"

// After Qt's headers: Xlib's macros clash with them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
// Runs xdotool without blocking the event loop, so the program sees the events as they come.
bool xdotool(const QStringList &AArgs)
{
    // Polls the process with short waits instead of blocking, so window and input events keep
    // being handled while xdotool runs; it gets 5 seconds to start and 10 to finish, and only a
    // finished run with exit code 0 counts as success, so a hung call gives false rather than
    // stalling the test.
    QProcess p;
    p.start("xdotool", AArgs);
    if (!p.waitForStarted(5000))
        return false;
    QDeadlineTimer deadline(10000);
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(2);
    return p.state() == QProcess::NotRunning && p.exitCode() == 0;
}

// Moves the pointer to a global screen position; the result is that of the xdotool run.
bool pointerTo(const QPoint &AAt)
{
    return xdotool({"mousemove", QString::number(AAt.x()), QString::number(AAt.y())});
}

// Reads one property of a window with xprop and returns its trimmed output; if xprop fails or runs
// past 5 seconds the text can be empty, which the callers' contains checks then treat as a missing
// value.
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
    // xprop prints the list after a '#' as comma-separated hexadecimal ids; each is parsed with
    // base 16, and an empty or missing list gives an empty result.
    for (const QString &part : out.section('#', 1).split(',', Qt::SkipEmptyParts))
        ids << WId(part.trimmed().toULongLong(nullptr, 16));
    return ids;
}

void shot(const QString &AName)
{
    // Shots go to a directory fixed at build time; the 300 ms wait lets pending paints settle, and
    // grabbing window 0 captures the whole screen rather than one memo.
    QDir().mkpath(PINARO_SHOTS_DIR);
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(PINARO_SHOTS_DIR "/") +
                                                         AName);
}

QRect workArea()
{
    // The available geometry leaves out space that docks reserve with struts, such as the one
    // TStrutPanel sets.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A dock window that reserves a strip of the screen, as a panel does.
class TStrutPanel
{
public:
    TStrutPanel(int ALeft, int AHeight)
    {
        // Without a display connection the panel does nothing, and the destructor returns early
        // because FDisplay stays null.
        FDisplay = XOpenDisplay(nullptr);
        if (!FDisplay)
            return;
        FWindow = XCreateSimpleWindow(FDisplay, DefaultRootWindow(FDisplay), 0, 0, ALeft, AHeight,
                                      0, 0, 0x404040);
        // Marking the window as a dock makes the window manager read its strut as reserved space
        // rather than as an ordinary window.
        const Atom type = XInternAtom(FDisplay, "_NET_WM_WINDOW_TYPE", False);
        const Atom dock = XInternAtom(FDisplay, "_NET_WM_WINDOW_TYPE_DOCK", False);
        XChangeProperty(FDisplay, FWindow, type, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&dock), 1);
        // In the standard partial-strut layout the values are the left, right, top and bottom
        // widths followed by start and end pairs, so this reserves ALeft pixels on the left edge
        // for rows 0 to AHeight - 1; the older _NET_WM_STRUT gets only the first four values.
        long strut[12] = {ALeft, 0, 0, 0, 0, AHeight - 1, 0, 0, 0, 0, 0, 0};
        XChangeProperty(FDisplay, FWindow, XInternAtom(FDisplay, "_NET_WM_STRUT_PARTIAL", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(strut), 12);
        XChangeProperty(FDisplay, FWindow, XInternAtom(FDisplay, "_NET_WM_STRUT", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(strut), 4);
        // Flushed so the window manager sees the mapped dock before the test goes on.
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
    // Not copyable: each panel owns one display connection and one window, which the destructor
    // closes once.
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
    // The stamp is 100000000000 plus AnId, so memo(1, ...) gets CreateDateTime 100000000001;
    // caption and form attributes are filled in one arg call, so a '%' inside the caption is never
    // taken for a placeholder.
    return QString::fromLatin1(kMemo).arg(100000000000LL + AnId).arg(ACaption, AFormInfo).toUtf8();
}
} // namespace

class TestMemoMove : public QObject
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

private:
    TfrmMemo *start(const QByteArray &AMemos, const QByteArray &AListAttributes = {});
    TfrmMemo *memoAt(int AIndex) const { return FMain->Memo(AIndex)->frmMemo; }
    QString data(const QString &AName) const { return FDir->filePath(AName); }

    // Both are made again for each test, in init and in start; the controller must go before the
    // directory it writes into.
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TfrmMain> FMain;
};

void TestMemoMove::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    // Every message box answers 1 at once, so no dialog can hold a test up waiting for a click.
    NQMessageBox::setHook([](const QString &, const QString &, unsigned) { return 1; });
}

void TestMemoMove::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    // A fresh directory for each test; resetting the paths makes the program use the new value of
    // the variable.
    qputenv("PINARO_DATA_DIR", FDir->path().toUtf8());
    NQPaths::resetDataDirectory();
}

void TestMemoMove::cleanup()
{
    // The controller is destroyed while its data directory still exists, and only then is the
    // directory removed.
    FMain.reset();
    FDir.reset();
    xdotool({"mouseup", "1"}); // a failed drag must not leave the button down for the next
}

TfrmMemo *TestMemoMove::start(const QByteArray &AMemos, const QByteArray &AListAttributes)
{
    NQTestFiles::writeFile(data("nqmemo.xml"),
                           "<MemoList " + AListAttributes + ">" + AMemos + "</MemoList>");
    FMain = std::make_unique<TfrmMain>();
    FMain->FormCreate();
    // Memos without a window are skipped; any window that is never exposed makes start return
    // null.
    for (int i = 0; i < FMain->MemoCount(); ++i)
        if (memoAt(i) && !QTest::qWaitForWindowExposed(memoAt(i)))
            return nullptr;
    return FMain->MemoCount() > 0 ? memoAt(0) : nullptr;
}

void TestMemoMove::windowTitleAndHintsInEveryStayMode()
{
    start(memo(1, "장보기 목록", R"(Left="100" Top="100" Width="200" Height="150" Stay="OnTop")") +
          memo(2, "밑에 붙은 메모",
               R"(Left="350" Top="100" Width="200" Height="150" Stay="OnBottom")") +
          memo(3, "보통 메모", R"(Left="600" Top="100" Width="200" Height="150")"));
    const char *captions[] = {"장보기 목록", "밑에 붙은 메모", "보통 메모"};
    const char *states[] = {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_BELOW", nullptr};
    for (int i = 0; i < 3; ++i) {
        const WId id = memoAt(i)->winId();
        // The captions hold Korean text, so this checks that the UTF-8 title reaches the window
        // manager; QTRY retries the check for a while before it fails.
        QTRY_VERIFY2(xprop(id, "_NET_WM_NAME").contains(QString::fromUtf8(captions[i])),
                     qPrintable(xprop(id, "_NET_WM_NAME")));
        const QString state = xprop(id, "_NET_WM_STATE");
        QVERIFY2(state.contains("_NET_WM_STATE_SKIP_TASKBAR"), qPrintable(state));
        QVERIFY2(state.contains("_NET_WM_STATE_SKIP_PAGER"), qPrintable(state));
        // Stay="OnTop" must give the above state, "OnBottom" the below state, and the memo with no
        // Stay neither.
        if (states[i])
            QVERIFY2(state.contains(states[i]), qPrintable(state));
        else
            QVERIFY(!state.contains("_ABOVE") && !state.contains("_BELOW"));
    }
}

void TestMemoMove::gaugeRunsFullHeightFromTheStart()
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

void TestMemoMove::rolledUpTabShowsTitleAlone()
{
    TfrmMemo *m = start(memo(
        1, "회의 준비 메모",
        R"(Left="200" Top="150" Width="260" Height="200" TitleBarOnTop="true" MiniMode="true")"));
    m->rve()->setPlainText(
        QStringLiteral("이 글은 말린 탭에 보이지 않아야 합니다\n둘째 줄\n셋째 줄"));
    // Rolled up, the memo is the 50 x 30 tab: the editor is hidden and only the move label with
    // the title shows, and unrolling gives back the stored 260 x 200.
    QTRY_COMPARE(m->size(), QSize(50, 30));
    QVERIFY(!m->rve()->isVisible());
    QVERIFY(m->lblMove()->isVisible());
    shot("memo-rolled-up.png");
    m->SetMiniMode(false);
    QTRY_COMPARE(m->size(), QSize(260, 200));
    QVERIFY(m->rve()->isVisible());
}

void TestMemoMove::newMemosDoNotCoverEachOther()
{
    // With an empty list every memo here is new, and each one opens one title height right and
    // down from the one before, so the title bar of the earlier memo stays uncovered.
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

QTEST_MAIN(TestMemoMove)
#include "tst_memomove.moc"
