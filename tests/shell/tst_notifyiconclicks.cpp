/*
 * Tests how the tray component turns shell callback messages, sent through the mock shell, into
 * its events and menus. fcWatchEvents logs which signals fire, and TMenuProbe counts how often
 * each menu is about to show. Click sequences run on a mock clock so the delayed left menu, which
 * waits out the double-click time, can be stepped to the exact moment it opens. Other tests cover
 * disabling, the menu's position and property, a handled context popup, default items on double
 * click, and a static handler for exceptions thrown inside slots.
 */
#include "TMockTicks.h"
#include "TNotifyIcon.h"
#include "TNotifyIconFixture.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace NotifyIconCode;

namespace {

// Records which events the component raised, in order.
QStringList *fcWatchEvents(TNotifyIcon &AIcon)
{
    // The list is freed when the icon is destroyed, so callers read it but never delete it.
    auto *events = new QStringList;
    QObject::connect(&AIcon, &QObject::destroyed, [events] { delete events; });
    // Makes a slot that appends the given event name to the shared list.
    auto add = [events](const char *AName) { return [events, AName] { *events << AName; }; };
    QObject::connect(&AIcon, &TNotifyIcon::OnClick, add("Click"));
    QObject::connect(&AIcon, &TNotifyIcon::OnDblClick, add("DblClick"));
    QObject::connect(&AIcon, &TNotifyIcon::OnMouseDown, add("Down"));
    QObject::connect(&AIcon, &TNotifyIcon::OnMouseUp, add("Up"));
    QObject::connect(&AIcon, &TNotifyIcon::OnMouseMove, add("Move"));
    QObject::connect(&AIcon, &TNotifyIcon::OnContextPopup, add("ContextPopup"));
    QObject::connect(&AIcon, &TNotifyIcon::OnSelect, add("Select"));
    QObject::connect(&AIcon, &TNotifyIcon::OnKeySelect, add("KeySelect"));
    QObject::connect(&AIcon, &TNotifyIcon::OnBalloonShow, add("BalloonShow"));
    QObject::connect(&AIcon, &TNotifyIcon::OnBalloonHide, add("BalloonHide"));
    QObject::connect(&AIcon, &TNotifyIcon::OnBalloonDismiss, add("BalloonDismiss"));
    QObject::connect(&AIcon, &TNotifyIcon::OnBalloonClick, add("BalloonClick"));
    return events;
}

// A menu that notes when it pops up.
struct TMenuProbe
{
    // Holds a one-item menu and counts each aboutToShow, so a test can tell whether and how often
    // the component opened it.
    explicit TMenuProbe(const QString &ATitle)
    {
        fMenu.addAction(ATitle);
        QObject::connect(&fMenu, &QMenu::aboutToShow, [this] { ++fShown; });
    }
    // Closes the menu before it is destroyed, in case the component left it open.
    ~TMenuProbe() { fMenu.hide(); }
    QMenu fMenu;
    int fShown = 0;
};

} // namespace

// The tray component's callback messages: which events each raises, clicks and double clicks
// on the shell's clock, which menu opens when and where, and handlers that throw.
class TestNotifyIconClicks : public TNotifyIconFixture
{
    Q_OBJECT
private slots:
    void tstDispatch_data();
    void tstDispatch();
    void tstClickSequences_data();
    void tstClickSequences();
    void tstLateReleaseOpensAtOnce();
    void tstDisabledWhilePending();
    void tstPendingMenuOnRealClock();
    void tstMenuAtCursor();
    void tstContextPopupHandled();
    void tstDoubleClickDefaultItem_data();
    void tstDoubleClickDefaultItem();
    void tstHandlerExceptionCaught();
};

// Each row sends one code and lists the events raised with the icon enabled and with it disabled.
void TestNotifyIconClicks::tstDispatch_data()
{
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");

    const QStringList none;
    QTest::newRow("mouse move") << WM_MOUSEMOVE << QStringList{"Move"} << none;
    QTest::newRow("left down") << WM_LBUTTONDOWN << QStringList{"Down"} << none;
    QTest::newRow("left up without down") << WM_LBUTTONUP << QStringList{"Up"} << none;
    // A left double-click message raises DblClick and then Down.
    QTest::newRow("left double") << WM_LBUTTONDBLCLK << QStringList{"DblClick", "Down"} << none;
    QTest::newRow("right double is a press") << WM_RBUTTONDBLCLK << QStringList{"Down"} << none;
    QTest::newRow("middle down") << WM_MBUTTONDOWN << QStringList{"Down"} << none;
    QTest::newRow("context menu") << WM_CONTEXTMENU << QStringList{"ContextPopup"} << none;
    QTest::newRow("select") << NIN_SELECT << QStringList{"Select"} << none;
    QTest::newRow("key select") << NIN_KEYSELECT << QStringList{"KeySelect"} << none;
    // Balloon notifications are the only events still raised while the component is disabled.
    QTest::newRow("balloon show") << NIN_BALLOONSHOW << QStringList{"BalloonShow"}
                                  << QStringList{"BalloonShow"};
    QTest::newRow("balloon hide") << NIN_BALLOONHIDE << QStringList{"BalloonHide"}
                                  << QStringList{"BalloonHide"};
    QTest::newRow("balloon timeout")
        << NIN_BALLOONTIMEOUT << QStringList{"BalloonDismiss"} << QStringList{"BalloonDismiss"};
    QTest::newRow("balloon click")
        << NIN_BALLOONUSERCLICK << QStringList{"BalloonClick"} << QStringList{"BalloonClick"};
    // An unknown callback code raises nothing.
    QTest::newRow("unknown code") << 1100u << none << none;
}

void TestNotifyIconClicks::tstDispatch()
{
    QFETCH(quint32, code);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    // Each state runs on a fresh fixture, so the first run's events do not mix into the second.
    for (const bool isEnabled : {true, false}) {
        TFixture f;
        QStringList *events = fcWatchEvents(*f.fIcon);
        f.fIcon->SetEnabled(isEnabled);
        f.fShell->Send(code);
        QCOMPARE(*events, isEnabled ? enabled : disabled);
    }
}

// Each row sends codes with a given shell version, DblClicks buttons and optional left menu, then
// states the events raised, the menus open right after the codes, and the menus that open once the
// double-click time has passed.
void TestNotifyIconClicks::tstClickSequences_data()
{
    QTest::addColumn<quint32>("version");
    QTest::addColumn<int>("dblClicks");
    QTest::addColumn<bool>("withLMenu");
    QTest::addColumn<QList<quint32>>("codes");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("menuAtOnce");
    QTest::addColumn<QString>("menuLater");

    const QList<quint32> leftClick{WM_LBUTTONDOWN, WM_LBUTTONUP};
    const QList<quint32> leftDouble{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    const QList<quint32> rightClick6{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU};
    const QList<quint32> rightClick4{WM_RBUTTONDOWN, WM_RBUTTONUP};

    // Shell 6 sends WM_CONTEXTMENU after the right button, and that opens the tray menu at once.
    QTest::newRow("right click opens the tray menu at once")
        << cV6 << int(mbLeft) << false << rightClick6 << QStringList{"Down", "Up", "ContextPopup"}
        << "R"
        << "";
    // Click is raised on the first release; the double click raises DblClick, then Down and Up,
    // but no second Click.
    QTest::newRow("left double click: one DblClick, no menu")
        << cV6 << int(mbLeft) << false << leftDouble
        << QStringList{"Down", "Click", "Up", "DblClick", "Down", "Up"} << ""
        << "";
    QTest::newRow("left single click without left menu does nothing visible")
        << cV6 << int(mbLeft) << false << leftClick << QStringList{"Down", "Click", "Up"} << ""
        << "";
    // With left in DblClicks the left menu is held back, since the click might still become a
    // double click.
    QTest::newRow("left single click opens the left menu after the double-click time")
        << cV6 << int(mbLeft) << true << leftClick << QStringList{"Down", "Click", "Up"} << ""
        << "L";
    // The double-click message cancels the pending left menu.
    QTest::newRow("left double click never opens the left menu")
        << cV6 << int(mbLeft) << true << leftDouble
        << QStringList{"Down", "Click", "Up", "DblClick", "Down", "Up"} << ""
        << "";
    // Without left in DblClicks the left menu opens at once, and the double-click message counts
    // as another press and click.
    QTest::newRow("left not in DblClicks: menu at once, double click is a press")
        << cV6 << 0 << true << leftDouble
        << QStringList{"Down", "Click", "Up", "Down", "Click", "Up"} << "L"
        << "";
    // Shell 4 sends no WM_CONTEXTMENU, so the tray menu opens on the right button's release, or
    // after the double-click time when right is in DblClicks.
    QTest::newRow("shell 4: right menu on button up")
        << cV4 << int(mbLeft) << false << rightClick4 << QStringList{"Down", "Up"} << "R"
        << "";
    QTest::newRow("shell 4: right in DblClicks waits")
        << cV4 << int(mbLeft | mbRight) << false << rightClick4 << QStringList{"Down", "Up"} << ""
        << "R";
    // The middle button opens neither menu, even with middle in DblClicks and a left menu set.
    QTest::newRow("middle click has no menu")
        << cV6 << int(mbLeft | mbMiddle) << true << QList<quint32>{WM_MBUTTONDOWN, WM_MBUTTONUP}
        << QStringList{"Down", "Up"} << ""
        << "";
}

void TestNotifyIconClicks::tstClickSequences()
{
    QFETCH(quint32, version);
    QFETCH(int, dblClicks);
    QFETCH(bool, withLMenu);
    QFETCH(QList<quint32>, codes);
    QFETCH(QStringList, events);
    QFETCH(QString, menuAtOnce);
    QFETCH(QString, menuLater);

    TMockTicks ticks;
    TFixture f(version);
    TMenuProbe right("오른쪽"), left("왼쪽");
    f.fIcon->SetPopupMenu(&right.fMenu);
    if (withLMenu)
        f.fIcon->SetLPopupMenu(&left.fMenu);
    f.fIcon->SetDblClicks(TMouseButtons(dblClicks));
    QStringList *seen = fcWatchEvents(*f.fIcon);
    // Reports which menus have shown at least once, as L, R or both.
    auto shown = [&] { return QString(left.fShown ? "L" : "") + QString(right.fShown ? "R" : ""); };

    for (const quint32 code : codes)
        f.fShell->Send(code);
    QCOMPARE(*seen, events);
    QCOMPARE(shown(), menuAtOnce);
    // Menus are closed and counters reset so the second half sees only what opens later.
    left.fMenu.hide();
    right.fMenu.hide();
    left.fShown = right.fShown = 0;

    // A delayed menu opens when the double-click time has passed, not a moment before;
    // anything else stays shut.
    ticks.advance(cDoubleClickMs - 1);
    QCOMPARE(shown(), QString());
    ticks.advance(1);
    QCOMPARE(shown(), menuLater);
    ticks.advance(cDoubleClickMs * 2);
    QCOMPARE(shown(), menuLater);
}

// A release arriving after the double-click time can no longer become a double click, so the left
// menu opens on the release itself.
void TestNotifyIconClicks::tstLateReleaseOpensAtOnce()
{
    TMockTicks ticks;
    TFixture f;
    TMenuProbe left("왼쪽");
    f.fIcon->SetLPopupMenu(&left.fMenu);
    f.fShell->Send(WM_LBUTTONDOWN);
    ticks.advance(cDoubleClickMs + 1);
    f.fShell->Send(WM_LBUTTONUP);
    QCOMPARE(left.fShown, 1);
}

// Disabling the component while the left menu is pending keeps it from opening, even after twice
// the double-click time.
void TestNotifyIconClicks::tstDisabledWhilePending()
{
    TMockTicks ticks;
    TFixture f;
    TMenuProbe left("왼쪽");
    f.fIcon->SetLPopupMenu(&left.fMenu);
    f.fShell->Send(WM_LBUTTONDOWN);
    f.fShell->Send(WM_LBUTTONUP);
    f.fIcon->SetEnabled(false);
    ticks.advance(cDoubleClickMs * 2);
    QCOMPARE(left.fShown, 0);
}

// The one case on the real clock: the delayed menu comes from a running timer by itself.
void TestNotifyIconClicks::tstPendingMenuOnRealClock()
{
    TFixture f;
    TMenuProbe left("왼쪽");
    f.fIcon->SetLPopupMenu(&left.fMenu);
    f.fShell->Send(WM_LBUTTONDOWN);
    f.fShell->Send(WM_LBUTTONUP);
    // Right after the release the menu is not yet shown; the test then polls for up to ten
    // seconds.
    QCOMPARE(left.fShown, 0);
    QTRY_COMPARE_WITH_TIMEOUT(left.fShown, 1, 10000);
}

void TestNotifyIconClicks::tstMenuAtCursor()
{
    TFixture f;
    TMenuProbe right("오른쪽");
    f.fIcon->SetPopupMenu(&right.fMenu);
    const QPoint cursor(200, 150);
    QCursor::setPos(cursor);
    // The test needs a real cursor position and is skipped where setting it has no effect.
    if (QCursor::pos() != cursor)
        QSKIP("this platform cannot place the cursor");
    f.fShell->Send(WM_CONTEXTMENU);
    QVERIFY(right.fMenu.isVisible());
    // The tray menu pops up at the cursor and records the component in its PopupComponent
    // property.
    QCOMPARE(right.fMenu.pos(), cursor);
    QCOMPARE(right.fMenu.property("PopupComponent").value<QObject *>(), f.fIcon.get());
}

void TestNotifyIconClicks::tstContextPopupHandled()
{
    TFixture f;
    TMenuProbe right("오른쪽");
    f.fIcon->SetPopupMenu(&right.fMenu);
    // A handler that sets the handled flag keeps the component from showing the tray menu.
    connect(f.fIcon.get(), &TNotifyIcon::OnContextPopup,
            [](QObject *, const QPoint &, bool *AHandled) { *AHandled = true; });
    f.fShell->Send(WM_CONTEXTMENU);
    QCOMPARE(right.fShown, 0);
}

void TestNotifyIconClicks::tstDoubleClickDefaultItem_data()
{
    QTest::addColumn<bool>("leftDefault");
    QTest::addColumn<bool>("rightDefault");
    QTest::addColumn<QString>("triggered");
    // The left menu's default action is preferred; the tray menu's is used only when the left menu
    // has none.
    QTest::newRow("left menu's default wins") << true << true << "L";
    QTest::newRow("else the tray menu's default") << false << true << "R";
    QTest::newRow("no default item") << false << false << "";
}

void TestNotifyIconClicks::tstDoubleClickDefaultItem()
{
    QFETCH(bool, leftDefault);
    QFETCH(bool, rightDefault);
    QFETCH(QString, triggered);
    TFixture f;
    QMenu left, right;
    QString fired;
    QAction *leftItem = left.addAction("L", [&] { fired += "L"; });
    QAction *rightItem = right.addAction("R", [&] { fired += "R"; });
    if (leftDefault)
        left.setDefaultAction(leftItem);
    if (rightDefault)
        right.setDefaultAction(rightItem);
    f.fIcon->SetLPopupMenu(&left);
    f.fIcon->SetPopupMenu(&right);
    QSignalSpy dbl(f.fIcon.get(), &TNotifyIcon::OnDblClick);
    // One double-click message triggers at most one default action and raises OnDblClick once.
    f.fShell->Send(WM_LBUTTONDBLCLK);
    QCOMPARE(fired, triggered);
    QCOMPARE(dbl.count(), 1);
}

// An exception thrown from a slot during dispatch goes to the static handler instead of escaping,
// and dispatch keeps working afterwards.
void TestNotifyIconClicks::tstHandlerExceptionCaught()
{
    QStringList errors;
    TNotifyIcon::SetExceptionHandler(
        [&](const std::exception &AError) { errors << QString::fromUtf8(AError.what()); });
    TFixture f;
    int nClicks = 0;
    connect(f.fIcon.get(), &TNotifyIcon::OnDblClick, [&] {
        ++nClicks;
        // Refusing the add makes SetVisible throw ENotifyIconError inside the slot.
        f.fShell->Refuse(NIM_ADD);
        f.fIcon->SetVisible(true);
    });
    f.fShell->Send(WM_LBUTTONDBLCLK);
    f.fShell->Send(WM_LBUTTONDBLCLK);
    QCOMPARE(nClicks, 2);
    // Both clicks reached the slot, so the first exception did not stop the second dispatch; the
    // handler receives the error's message through what().
    QCOMPARE(errors, QStringList(2, "Failed to add notify icon"));
    // The handler is static and would otherwise stay in place for later tests.
    TNotifyIcon::SetExceptionHandler(nullptr);
}

QTEST_MAIN(TestNotifyIconClicks)
#include "tst_notifyiconclicks.moc"
