// A memo stacked and hiding itself in the test desktop, driven through the X server as a person
// would: its title and hints in each stay mode, the stay modes against other windows,
// auto-hide and its information dialog, read-only, and what a memo looks like when it opens
// or is rolled up.
#include "TMainTrayMenu.h"
#include "TMemoAutoHide.h"
#include "TMemoPopupMenu.h"
#include "TMemoXFixture.h"
#include "TNQBlinkLabel.h"
#include "TNQFramePanel.h"
#include "TNQRichEdit.h"
#include "TNQScrollGauge.h"
#include "TTBXNQCustomItem.h"
#include "TfrmAutoHide.h"
#include "TfrmMemo.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "NQTestFiles.h"
#include "NQTestTimers.h"
#include "NQTestX11.h"

namespace {
using NQTestX11::xdotool;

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
} // namespace

class TestMemoDesktop : public TMemoXFixture
{
    Q_OBJECT
private slots:
    void windowTitleAndHintsInEveryStayMode();
    void gaugeRunsFullHeightFromTheStart();
    void rolledUpTabShowsTitleAlone();
    void autoHideFollowsThePointer();
    void autoHideInformationShowsUntilTurnedOff();
    void readOnlyUntilDoubleClick();
    void stayModesAgainstRaisedWindows();
    void clickThroughKeepsStacking_data();
    void clickThroughKeepsStacking();
    void stayOffSurvivesRestart();
    void newMemoBorderAgreesWithItsMenu();

private:
    // Ends the program as the tray's "종료" does and starts it again on the same list.
    TfrmMemo *restart();
};

void TestMemoDesktop::windowTitleAndHintsInEveryStayMode()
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

void TestMemoDesktop::gaugeRunsFullHeightFromTheStart()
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

void TestMemoDesktop::rolledUpTabShowsTitleAlone()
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

void TestMemoDesktop::autoHideFollowsThePointer()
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
            TMemoXFixture::shot(strShot);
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

void TestMemoDesktop::autoHideInformationShowsUntilTurnedOff()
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

void TestMemoDesktop::readOnlyUntilDoubleClick()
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

void TestMemoDesktop::stayModesAgainstRaisedWindows()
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

TfrmMemo *TestMemoDesktop::restart()
{
    FMain.reset();
    FMain = std::make_unique<TfrmMain>();
    FMain->FormCreate();
    if (FMain->MemoCount() < 1 || !memoAt(0) || !QTest::qWaitForWindowExposed(memoAt(0)))
        return nullptr;
    return memoAt(0);
}

void TestMemoDesktop::clickThroughKeepsStacking_data()
{
    QTest::addColumn<QString>("stay");
    QTest::addColumn<QString>("state");
    QTest::newRow("on top") << "OnTop"
                            << "_NET_WM_STATE_ABOVE";
    QTest::newRow("on bottom") << "OnBottom"
                               << "_NET_WM_STATE_BELOW";
}

// "메모 선택 방지" from the tray changes the window's flags; the memo keeps its stacking and
// stays out of the taskbar, with click-through on and after it is off again.
void TestMemoDesktop::clickThroughKeepsStacking()
{
    QFETCH(QString, stay);
    QFETCH(QString, state);
    TfrmMemo *m = start(memo(1, "통과 메모",
                             QStringLiteral(R"(Left="300" Top="200" Width="300" Height="200" )"
                                            R"(Stay="%1")")
                                 .arg(stay)));
    const WId id = m->windowHandle()->winId();
    QTRY_VERIFY(xprop(id, "_NET_WM_STATE").contains(state));
    TTBXNQCustomItem *trans = FMain->MemoItem(FMain->Memo(0), TMainTrayMenu::kItemTrans);
    QVERIFY(trans && trans->isEnabled());
    for (const bool isOn : {true, false}) {
        trans->trigger();
        QCOMPARE(trans->isChecked(), isOn);
        QTRY_COMPARE(bool(m->windowHandle()->flags() & Qt::WindowTransparentForInput), isOn);
        QTest::qWait(400); // proving that the window manager's state does not change
        const QString now = xprop(id, "_NET_WM_STATE");
        QVERIFY2(now.contains(state), qPrintable(now));
        QVERIFY2(now.contains("_NET_WM_STATE_SKIP_TASKBAR"), qPrintable(now));
        QVERIFY2(now.contains("_NET_WM_STATE_SKIP_PAGER"), qPrintable(now));
    }
    QCOMPARE(m->popMemo()->mnuAlwayStayOnTop->isChecked(), stay == "OnTop");
    QCOMPARE(m->popMemo()->mnuAlwayStayOnBottom->isChecked(), stay == "OnBottom");
}

// Stay-on-top switched off by its key is off after the next start, too.
void TestMemoDesktop::stayOffSurvivesRestart()
{
    TfrmMemo *m =
        start(memo(1, "위 메모", R"(Left="300" Top="200" Width="300" Height="200" Stay="OnTop")"));
    QTRY_VERIFY(xprop(m->windowHandle()->winId(), "_NET_WM_STATE").contains("_ABOVE"));
    xdotool({"windowactivate", "--sync", QString::number(m->windowHandle()->winId())});
    QTRY_VERIFY(m->isActiveWindow());
    QVERIFY(xdotool({"key", "F9"}));
    QTRY_VERIFY(!m->popMemo()->mnuAlwayStayOnTop->isChecked());
    QTRY_VERIFY(!xprop(m->windowHandle()->winId(), "_NET_WM_STATE").contains("_ABOVE"));

    m = restart();
    QVERIFY(m);
    QVERIFY(!m->popMemo()->mnuAlwayStayOnTop->isChecked());
    QVERIFY(!m->popMemo()->mnuAlwayStayOnBottom->isChecked());
    QTest::qWait(300); // proving that no stacking comes back
    const QString state = xprop(m->windowHandle()->winId(), "_NET_WM_STATE");
    QVERIFY2(!state.contains("_ABOVE") && !state.contains("_BELOW"), qPrintable(state));
}

// A memo made new draws the border its menu shows, and the same after the next start.
void TestMemoDesktop::newMemoBorderAgreesWithItsMenu()
{
    start({});
    FMain->pcNewMemo();
    TfrmMemo *m = memoAt(0);
    QVERIFY(m && QTest::qWaitForWindowExposed(m));
    m->rve()->clearFocus(); // no caret drawn near the edges
    QString firstChecked;
    for (int run = 0; run < 2; ++run) {
        const TMemoPopupMenu *menu = m->popMemo();
        QStringList checked;
        for (const QAction *item : {menu->mnuOuterNone, menu->mnuOuterAll, menu->mnuOuterRB})
            if (item->isChecked())
                checked << item->text();
        QCOMPARE(checked.size(), 1);
        if (run == 0)
            firstChecked = checked.first();
        QCOMPARE(checked.first(), firstChecked);
        // What the screen shows: a dark line along each side the checked item names.
        QTest::qWait(300); // the first paint
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(0, m->x(), m->y(), m->width(), m->height())
                                .toImage();
        const int midX = shot.width() / 2, midY = shot.height() / 2;
        const auto isLine = [&shot](int AX, int AY) { return qGray(shot.pixel(AX, AY)) < 80; };
        const bool isAll = menu->mnuOuterAll->isChecked();
        const bool isRB = menu->mnuOuterRB->isChecked();
        QCOMPARE(isLine(shot.width() - 1, midY), isAll || isRB);
        QCOMPARE(isLine(midX, shot.height() - 1), isAll || isRB);
        QCOMPARE(isLine(0, midY), isAll);
        if (run == 0) {
            shot.save(data("new-memo.png"));
            m->Save();
            m = restart();
            QVERIFY(m);
        }
    }
}

QTEST_MAIN(TestMemoDesktop)
#include "tst_memodesktop.moc"
