// The tray icon on a StatusNotifierItem tray: a watcher and host of the tests' own
// (sni_testhost.py) on the private session bus calls the item as panels do, and stands in for
// the desktop's notification service. What the user sees must match the XEmbed tray: a double
// click and no menu, the same right-button menu, balloons with title, text and icon.
#include "TMockTicks.h"
#include "TNotifyIcon.h"
#include "TSniTestHost.h"
#include "TStatusNotifierWatch.h"
#include "TSystemTrayIconBackend.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QWidgetAction>
#include <memory>

namespace {

QIcon fcNoteIcon()
{
    QPixmap pixmap(22, 22);
    pixmap.fill(QColor(255, 220, 60));
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(120, 60, 0), 2));
    painter.drawRect(1, 1, 20, 20);
    return QIcon(pixmap);
}

void pcShot(const QString &AName)
{
    const QString dir = QStringLiteral(PINARO_SHOTS_DIR);
    QDir().mkpath(dir);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + '/' + AName);
}

// The exported layout is [id, properties, [children]] at every level.
QJsonArray fcFindItem(const QJsonArray &ALayout, const QString &ALabel)
{
    if (ALayout.at(1).toObject().value(QStringLiteral("label")).toString() == ALabel)
        return ALayout;
    for (const QJsonValue &child : ALayout.at(2).toArray()) {
        const QJsonArray found = fcFindItem(child.toArray(), ALabel);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QJsonObject fcProperties(const QJsonArray &AItem)
{
    return AItem.at(1).toObject();
}

} // namespace

class TestNotifyIconSni : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tstActivateTwiceIsDoubleClick();
    void tstActivateOnceIsClick();
    void tstSecondaryActivateIsMiddleClick();
    void tstContextMenuCallOpensOurMenu();
    void tstExportedMenu();
    void tstBalloonThroughNotifications();
    void tstBalloonEnds();
    void tstReregisteredWhenWatcherRestarts();

private:
    void pcActivate(const QString &ACommand);
    void pcWaitPastDoubleClick();

    TSniTestHost FHost;
    // The clock that tells clicks from double clicks, set by the tests.
    std::unique_ptr<TMockTicks> FTicks;
    std::unique_ptr<QMenu> FMenu;
    std::unique_ptr<TNotifyIcon> FIcon;
    TSystemTrayIconBackend *FBackend = nullptr;
    QAction *FNewMemo = nullptr;
    QAction *FAutoStart = nullptr;
    QMenu *FMemoList = nullptr;
    int FMenuShown = 0;
    int FAutoStartRefreshed = 0;
};

void TestNotifyIconSni::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    QApplication::setApplicationDisplayName(QStringLiteral("Pinaro"));
    FTicks = std::make_unique<TMockTicks>();
    // Before the first tray icon of the process: that is when Qt chooses the tray protocol.
    QVERIFY(FHost.Start({QStringLiteral("--notifications")}));
    QVERIFY(TStatusNotifierWatch::fcIsHostRegistered());

    // The tray menu's kinds of item: bold title label, pictures, a check mark, a disabled
    // item and a submenu.
    FMenu = std::make_unique<QMenu>();
    auto *label = new QLabel(QStringLiteral("Pinaro 1.0"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setMargin(5);
    auto *title = new QWidgetAction(FMenu.get());
    title->setDefaultWidget(label);
    title->setText(label->text());
    FMenu->addAction(title);
    FNewMemo = FMenu->addAction(fcNoteIcon(), QStringLiteral("새 메모(&N)"));
    FMenu->addSeparator();
    FMemoList = FMenu->addMenu(fcNoteIcon(), QStringLiteral("메모 리스트(&L)"));
    QMenu *memo = FMemoList->addMenu(QStringLiteral("새메모"));
    memo->addAction(QStringLiteral("위로 이동(&U)"))->setEnabled(false);
    memo->addAction(QStringLiteral("숨기기(&H)"));
    FAutoStart = FMenu->addAction(QStringLiteral("윈도우 시작시 자동실행"));
    FAutoStart->setCheckable(true);
    FMenu->addAction(QStringLiteral("종료(&X)"));
    connect(FMenu.get(), &QMenu::aboutToShow, this, [this] {
        ++FMenuShown;
        // as the main form does: the check mark is read again each time the menu opens
        ++FAutoStartRefreshed;
        FAutoStart->setChecked(true);
    });

    auto backend = std::make_unique<TSystemTrayIconBackend>();
    FBackend = backend.get();
    QVERIFY(FBackend->IsStatusNotifier());
    FIcon = std::make_unique<TNotifyIcon>(nullptr, std::move(backend));
    FIcon->SetIcon(fcNoteIcon());
    FIcon->SetTitle(QStringLiteral("Pinaro"));
    FIcon->SetPopupMenu(FMenu.get());
    FIcon->SetVisible(true);
    const QJsonObject registered = FHost.fcWaitForEvent(QStringLiteral("item-registered"));
    QVERIFY(!registered.isEmpty());
}

void TestNotifyIconSni::cleanupTestCase()
{
    FIcon.reset();
    FMenu.reset();
    FHost.Stop();
    FTicks.reset();
}

void TestNotifyIconSni::pcActivate(const QString &ACommand)
{
    QCOMPARE(FHost.fcCall(ACommand + QStringLiteral(" 10 10")).value("error").toString(),
             QString());
    // The item answers once it has handled the call, so the click is told apart by then;
    // the messages it queued for the component are delivered here.
    QVERIFY(!FHost.fcWaitForEvent(QStringLiteral("call-done")).isEmpty());
    QCoreApplication::sendPostedEvents();
}

void TestNotifyIconSni::pcWaitPastDoubleClick()
{
    FTicks->advance(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void TestNotifyIconSni::tstActivateTwiceIsDoubleClick()
{
    pcWaitPastDoubleClick();
    QSignalSpy dblClicks(FIcon.get(), &TNotifyIcon::OnDblClick);
    QSignalSpy clicks(FIcon.get(), &TNotifyIcon::OnClick);
    FMenuShown = 0;
    pcActivate("activate");
    FTicks->advance(120);
    pcActivate("activate");
    // GTK hosts call again for the double press itself: still one double click.
    pcActivate("activate");
    QTRY_COMPARE(dblClicks.count(), 1);
    QCOMPARE(clicks.count(), 1); // the first press, as on an XEmbed tray
    QCOMPARE(FMenuShown, 0);
    QVERIFY(!FMenu->isVisible());
}

void TestNotifyIconSni::tstActivateOnceIsClick()
{
    pcWaitPastDoubleClick();
    QSignalSpy dblClicks(FIcon.get(), &TNotifyIcon::OnDblClick);
    QSignalSpy clicks(FIcon.get(), &TNotifyIcon::OnClick);
    QSignalSpy downs(FIcon.get(), &TNotifyIcon::OnMouseDown);
    pcActivate("activate");
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(downs.at(0).at(1).value<Qt::MouseButton>(), Qt::LeftButton);
    // Two clicks further apart than the double-click interval stay two clicks.
    pcWaitPastDoubleClick();
    pcActivate("activate");
    QTRY_COMPARE(clicks.count(), 2);
    QCOMPARE(dblClicks.count(), 0);
    QVERIFY(!FMenu->isVisible());
}

void TestNotifyIconSni::tstSecondaryActivateIsMiddleClick()
{
    QSignalSpy ups(FIcon.get(), &TNotifyIcon::OnMouseUp);
    pcActivate("secondary");
    QTRY_COMPARE(ups.count(), 1);
    QCOMPARE(ups.at(0).at(1).value<Qt::MouseButton>(), Qt::MiddleButton);
    QVERIFY(!FMenu->isVisible());
}

void TestNotifyIconSni::tstContextMenuCallOpensOurMenu()
{
    // Hosts that do not draw menus call ContextMenu where the user clicked.
    const QPoint cursor(300, 200);
    QCursor::setPos(cursor);
    QTRY_COMPARE(QCursor::pos(), cursor);
    QSignalSpy popups(FIcon.get(), &TNotifyIcon::OnContextPopup);
    FMenuShown = 0;
    pcActivate("context");
    QTRY_VERIFY(FMenu->isVisible());
    QCOMPARE(popups.count(), 1);
    QCOMPARE(FMenuShown, 1);
    QVERIFY(FMenu->geometry().adjusted(-2, -2, 2, 2).contains(cursor));
    QVERIFY(QTest::qWaitForWindowExposed(FMenu.get()));
    pcShot(QStringLiteral("sni_context_menu.png"));
    FMenu->hide();
    QTRY_VERIFY(!FMenu->isVisible());
}

void TestNotifyIconSni::tstExportedMenu()
{
    // Hosts that draw the menu themselves read it over D-Bus.
    const QJsonObject properties =
        FHost.fcCall(QStringLiteral("properties")).value("properties").toObject();
    QCOMPARE(properties.value("Menu").toString(), QStringLiteral("/MenuBar"));
    QCOMPARE(properties.value("ItemIsMenu").toBool(true), false);

    FAutoStartRefreshed = 0;
    FAutoStart->setChecked(false);
    const QJsonObject reply = FHost.fcCall(QStringLiteral("layout"));
    QCOMPARE(reply.value("error").toString(), QString());
    const QJsonArray layout = reply.value("layout").toArray();
    QVERIFY(FAutoStartRefreshed > 0); // AboutToShow reached the menu before it was read

    struct TExpected
    {
        QString label;
        bool isEnabled;
        bool hasIcon;
        int toggleState; // -1: not checkable
    };
    const TExpected expected[] = {
        {QStringLiteral("Pinaro 1.0"), true, false, -1},
        {QStringLiteral("새 메모(_N)"), true, true, -1},
        {QStringLiteral("메모 리스트(_L)"), true, true, -1},
        {QStringLiteral("위로 이동(_U)"), false, false, -1},
        {QStringLiteral("윈도우 시작시 자동실행"), true, false, 1},
        {QStringLiteral("종료(_X)"), true, false, -1},
    };
    for (const TExpected &e : expected) {
        const QJsonArray item = fcFindItem(layout, e.label);
        QVERIFY2(!item.isEmpty(), qPrintable(e.label));
        const QJsonObject props = fcProperties(item);
        QCOMPARE(props.value("enabled").toBool(true), e.isEnabled);
        QCOMPARE(props.contains("icon-data"), e.hasIcon);
        if (e.toggleState >= 0) {
            QCOMPARE(props.value("toggle-type").toString(), QStringLiteral("checkmark"));
            QCOMPARE(props.value("toggle-state").toInt(), e.toggleState);
        }
    }
    const QJsonArray memoList = fcFindItem(layout, QStringLiteral("메모 리스트(_L)"));
    QCOMPARE(fcProperties(memoList).value("children-display").toString(),
             QStringLiteral("submenu"));

    // Clicking an item in the host's menu runs the program's command.
    QSignalSpy triggered(FNewMemo, &QAction::triggered);
    const int nNewMemo = fcFindItem(layout, QStringLiteral("새 메모(_N)")).at(0).toInt();
    QCOMPARE(FHost.fcCall(QStringLiteral("click %1").arg(nNewMemo)).value("error").toString(),
             QString());
    QTRY_COMPARE(triggered.count(), 1);
}

void TestNotifyIconSni::tstBalloonThroughNotifications()
{
    QSignalSpy shown(FIcon.get(), &TNotifyIcon::OnBalloonShow);
    QSignalSpy clicked(FIcon.get(), &TNotifyIcon::OnBalloonClick);
    FIcon->InfoBalloon()->SetTo(QStringLiteral("알람이 울렸습니다. <9:00 & 10:00>"),
                                QStringLiteral("피나로"), biInfo);
    const QJsonObject notify = FHost.fcWaitForEvent(QStringLiteral("notify"));
    QVERIFY(!notify.isEmpty());
    QCOMPARE(notify.value("app_name").toString(), QStringLiteral("Pinaro"));
    QCOMPARE(notify.value("summary").toString(), QStringLiteral("피나로"));
    // The service reads markup, so the text's own < and & arrive escaped.
    QCOMPARE(notify.value("body").toString(),
             QStringLiteral("알람이 울렸습니다. &lt;9:00 &amp; 10:00&gt;"));
    QCOMPARE(notify.value("timeout").toInt(), 20000);
    QCOMPARE(notify.value("suppress_sound").toBool(), false);
    const QJsonObject image = notify.value("image").toObject();
    QCOMPARE(image.value("width").toInt(), 64);
    QCOMPARE(image.value("channels").toInt(), 4);
    QCOMPARE(image.value("bytes").toInt(), image.value("rowstride").toInt() * 64);
    QTRY_COMPARE(shown.count(), 1);

    // Choosing it on the desktop is a click on the balloon.
    const int nId = notify.value("id").toInt();
    FHost.fcCall(QStringLiteral("notify-action %1 default").arg(nId));
    QTRY_COMPARE(clicked.count(), 1);
    // Another process's notification being chosen is not ours.
    FIcon->InfoBalloon()->SetTo(QStringLiteral("두 번째"), QStringLiteral("피나로"), biUser);
    const QJsonObject second = FHost.fcWaitForEvent(QStringLiteral("notify"));
    QTRY_COMPARE(shown.count(), 2);
    FHost.fcCall(QStringLiteral("notify-action %1 default").arg(second.value("id").toInt() + 100));
    QTest::qWait(200);
    QCOMPARE(clicked.count(), 1);
    // biUser shows the tray icon itself.
    QCOMPARE(second.value("image").toObject().value("width").toInt(), 64);
}

void TestNotifyIconSni::tstBalloonEnds()
{
    QSignalSpy dismissed(FIcon.get(), &TNotifyIcon::OnBalloonDismiss);
    QSignalSpy hidden(FIcon.get(), &TNotifyIcon::OnBalloonHide);
    QSignalSpy shown(FIcon.get(), &TNotifyIcon::OnBalloonShow);

    // Expired (reason 1): dismissed, as when the balloon's time runs out.
    FIcon->InfoBalloon()->SetSound(false);
    FIcon->InfoBalloon()->SetTo(QStringLiteral("시간 초과"), QString(), biWarning);
    QJsonObject notify = FHost.fcWaitForEvent(QStringLiteral("notify"));
    QCOMPARE(notify.value("suppress_sound").toBool(), true);
    QTRY_COMPARE(shown.count(), 1);
    FHost.fcCall(QStringLiteral("notify-closed %1 1").arg(notify.value("id").toInt()));
    QTRY_COMPARE(dismissed.count(), 1);

    // Taking the icon away closes the notification with it.
    FIcon->InfoBalloon()->SetTo(QStringLiteral("사라짐"), QString(), biError);
    notify = FHost.fcWaitForEvent(QStringLiteral("notify"));
    QTRY_COMPARE(shown.count(), 2);
    FIcon->SetVisible(false);
    const QJsonObject closed = FHost.fcWaitForEvent(QStringLiteral("close-notification"));
    QCOMPARE(closed.value("id").toInt(), notify.value("id").toInt());
    QTRY_COMPARE(hidden.count(), 1);
    QTest::qWait(200);
    QCOMPARE(dismissed.count(), 1);
    FIcon->InfoBalloon()->SetSound(true);
    FIcon->SetVisible(true);
    QVERIFY(!FHost.fcWaitForEvent(QStringLiteral("item-registered")).isEmpty());
}

void TestNotifyIconSni::tstReregisteredWhenWatcherRestarts()
{
    const int nRestarts = FBackend->HostRestartCount();
    FHost.fcTakeEvents(QStringLiteral("item-registered"));
    QCOMPARE(FHost.fcCall(QStringLiteral("stop-watcher")).value("error").toString(), QString());
    QCOMPARE(FHost.fcCall(QStringLiteral("items")).value("items").toArray().size(), 0);
    QCOMPARE(FHost.fcCall(QStringLiteral("start-watcher")).value("error").toString(), QString());
    const QJsonObject registered = FHost.fcWaitForEvent(QStringLiteral("item-registered"), 10000);
    QVERIFY(!registered.isEmpty());
    QTRY_VERIFY(FBackend->HostRestartCount() > nRestarts);
    QCOMPARE(FHost.fcCall(QStringLiteral("items")).value("items").toArray().size(), 1);

    // And the new watcher's host reaches the icon.
    pcWaitPastDoubleClick();
    QSignalSpy dblClicks(FIcon.get(), &TNotifyIcon::OnDblClick);
    pcActivate("activate");
    FTicks->advance(100);
    pcActivate("activate");
    QTRY_COMPARE(dblClicks.count(), 1);
}

QTEST_MAIN(TestNotifyIconSni)
#include "tst_notifyiconsni.moc"
