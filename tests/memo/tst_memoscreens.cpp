// Memo windows in the test desktop: window manager hints, and screenshots of every look.
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TMemoPopupMenu.h"
#include "TNQRichEdit.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Runs xprop on one window and returns its output for the property. If xprop fails or runs past 5
// seconds, the result is whatever it had printed, often empty, so the checks fail instead of
// hanging.
QString xprop(WId AWindow, const QString &AProperty)
{
    QProcess p;
    p.start("xprop", {"-id", QString::number(AWindow), AProperty});
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Grabs the whole screen rather than one window, so overlapping memos and open menus appear
// together. PINARO_SHOTS_DIR must be defined for this file to build.
void shot(const QString &AName)
{
    QDir().mkpath(PINARO_SHOTS_DIR);
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(PINARO_SHOTS_DIR "/") +
                                                         AName);
}

// The five memos differ in title bar position, mini mode, outline mode and translucency, so each
// look appears in the shots. looks() reaches them by index 0 to 4.
const char *kList = R"(<MemoList>
 <Memo CreateDateTime="100000000001" Caption="장보기 목록" Visible="true"><FormInfo Left="30" Top="30" Width="280" Height="180" TitleBarOnTop="true" OuterLineMode="1" OuterColor="255" VerticalScrollerBar="true"/></Memo>
 <Memo CreateDateTime="100000000002" Caption="회의 준비" Visible="true"><FormInfo Left="340" Top="30" Width="280" Height="180" TitleBarOnTop="true" MiniMode="true" OuterLineMode="2"/></Memo>
 <Memo CreateDateTime="100000000003" Caption="떠 있는 제목" Visible="true"><FormInfo Left="30" Top="250" Width="280" Height="180" OuterLineMode="2" OuterColor="8421504"/></Memo>
 <Memo CreateDateTime="100000000004" Caption="반투명 메모" Visible="true"><FormInfo Left="120" Top="330" Width="280" Height="180" TitleBarOnTop="true" AlphaBlend="true" AlphaBlendValue="150" OuterLineMode="1"/></Memo>
 <Memo CreateDateTime="100000000005" Caption="외곽 없음" Visible="true"><FormInfo Left="660" Top="30" Width="280" Height="180" TitleBarOnTop="true" OuterLineMode="0"/></Memo>
</MemoList>)";
} // namespace

class TestMemoScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void noTaskbarNoDecorations();
    void looks();

private:
    QTemporaryDir FDir;
    std::unique_ptr<TfrmMain> FMain;
};

void TestMemoScreens::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    // Points the data directory at the temporary one and has NQPaths pick it up again, so the run
    // keeps its memo list in FDir.
    qputenv("PINARO_DATA_DIR", FDir.path().toUtf8());
    NQPaths::resetDataDirectory();
    // The list has to be on disk before FormCreate runs, because the loop below waits for the memo
    // windows it opens.
    QFile f(FDir.filePath("nqmemo.xml"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kList);
    f.close();
    // Every message box is answered with 1 at once, so no modal dialog can stop the run.
    NQMessageBox::setHook([](const QString &, const QString &, unsigned) { return 1; });
    FMain = std::make_unique<TfrmMain>();
    FMain->FormCreate();
    for (int i = 0; i < FMain->MemoCount(); ++i)
        QVERIFY(QTest::qWaitForWindowExposed(FMain->Memo(i)->frmMemo));
}

void TestMemoScreens::cleanupTestCase()
{
    // The main form is destroyed before the hook is removed, so any message box raised while
    // closing is still answered. FDir is deleted later, together with the test object.
    FMain.reset();
    NQMessageBox::setHook(nullptr);
}

void TestMemoScreens::noTaskbarNoDecorations()
{
    for (int i = 0; i < FMain->MemoCount(); ++i) {
        const WId id = FMain->Memo(i)->frmMemo->winId();
        // QTRY_VERIFY retries because the window manager may set the state some time after the
        // window is exposed; once the state is present, the pager check runs only once.
        QTRY_VERIFY(xprop(id, "_NET_WM_STATE").contains("_NET_WM_STATE_SKIP_TASKBAR"));
        QVERIFY(xprop(id, "_NET_WM_STATE").contains("_NET_WM_STATE_SKIP_PAGER"));
        // Motif hints: flags, functions, decorations, ...; decorations given (0x2) and none.
        const QStringList motif =
            xprop(id, "_MOTIF_WM_HINTS").section('=', 1).split(',', Qt::SkipEmptyParts);
        QVERIFY(motif.size() >= 3);
        QVERIFY(motif.at(0).trimmed().toUInt(nullptr, 16) & 0x2);
        QCOMPARE(motif.at(2).trimmed().toUInt(nullptr, 16), 0u);
        // No owner: at most transient for the root window, never for another window of ours.
        const QString owner = xprop(id, "WM_TRANSIENT_FOR");
        for (int j = 0; j < FMain->MemoCount(); ++j)
            QVERIFY(!owner.contains(QString("0x%1").arg(FMain->Memo(j)->frmMemo->winId(), 0, 16)));
    }
}

void TestMemoScreens::looks()
{
    TfrmMemo *first = FMain->Memo(0)->frmMemo;
    QStringList lines;
    // Thirty lines are enough to overflow the first memo, so its vertical scroll bar has a range
    // to show.
    for (int i = 1; i <= 30; ++i)
        lines << QStringLiteral("%1. 우유, 달걀, 빵").arg(i);
    first->rve()->setPlainText(lines.join('\n'));
    FMain->Memo(2)->frmMemo->rve()->setPlainText(QStringLiteral("제목 막대가 숨어 있는 메모"));
    FMain->Memo(3)->frmMemo->rve()->setPlainText(
        QStringLiteral("반투명: 뒤의 메모가 비쳐 보입니다"));
    FMain->Memo(4)->frmMemo->rve()->setPlainText(QStringLiteral("분홍 메모, 외곽선 없음"));
    FMain->Memo(4)->frmMemo->SetEditorColor(QColor(255, 230, 240));
    shot("memo-looks.png");

    first->popMemo()->popup(first->mapToGlobal(QPoint(60, 60)));
    QTRY_VERIFY(first->popMemo()->isVisible());
    // Highlights the outline submenu's entry, so the shot shows which item the submenu belongs to.
    first->popMemo()->setActiveAction(first->popMemo()->mnuOuter->menuAction());
    // The submenu is opened by hand, to the right of the menu and 200 pixels down, so both menus
    // appear in one shot.
    first->popMemo()->mnuOuter->popup(first->mapToGlobal(QPoint(60, 60)) +
                                      QPoint(first->popMemo()->width(), 200));
    shot("memo-context-menu.png");
    // Both menus are hidden, submenu first, so no popup stays open for the rest of the run.
    first->popMemo()->mnuOuter->hide();
    first->popMemo()->hide();
}

QTEST_MAIN(TestMemoScreens)
#include "tst_memoscreens.moc"
