#include "TNotifyIcon.h"
#include "TSystemTrayIconBackend.h"
#include "TTrayHostWatcher.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// The tray host of the test desktop, started exactly as scripts/xsession.sh starts it.
const QStringList cTrayerArguments{
    "--edge",        "bottom", "--align",      "right",    "--widthtype",   "pixel",
    "--width",       "120",    "--heighttype", "pixel",    "--height",      "28",
    "--transparent", "false",  "--tint",       "0x404040", "--SetDockType", "true"};

QIcon fcNoteIcon()
{
    QPixmap pixmap(22, 22);
    pixmap.fill(QColor(255, 220, 60));
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(120, 60, 0), 2));
    painter.drawRect(1, 1, 20, 20);
    painter.drawLine(5, 8, 17, 8);
    painter.drawLine(5, 12, 17, 12);
    painter.drawLine(5, 16, 13, 16);
    return QIcon(pixmap);
}

xcb_connection_t *fcConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

QByteArray fcWindowClass(xcb_window_t AWindow)
{
    xcb_connection_t *connection = fcConnection();
    auto cookie =
        xcb_get_property(connection, 0, AWindow, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return {};
    QByteArray value(static_cast<const char *>(xcb_get_property_value(reply)),
                     xcb_get_property_value_length(reply));
    std::free(reply);
    return value.replace('\0', ' ');
}

// Whether AWindow sits inside a window of the tray host (trayer's panel), not on the root.
bool fcIsInsideTrayHost(xcb_window_t AWindow)
{
    xcb_connection_t *connection = fcConnection();
    for (int nDepth = 0; AWindow != XCB_WINDOW_NONE && nDepth < 16; ++nDepth) {
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, AWindow), nullptr);
        if (!tree)
            return false;
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            return false;
        if (fcWindowClass(parent).contains("trayer"))
            return true;
        AWindow = parent;
    }
    return false;
}

// The window Qt made for the tray icon.
QWidget *fcTrayWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0)
            return widget;
    return nullptr;
}

bool fcIsEmbedded(TSystemTrayIconBackend *ABackend)
{
    QWidget *window = fcTrayWindow();
    return window && ABackend->fcIconGeometry().isValid() &&
           fcIsInsideTrayHost(xcb_window_t(window->winId()));
}

// Whether some client holds the pointer grabbed, as an open popup menu does. Asked from a
// connection of our own, on which the application's grab is another client's: clicks sent
// while a grab is still being released can be lost.
bool fcIsPointerGrabbed()
{
    static xcb_connection_t *probe = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(probe))
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(probe)).data->root;
    const auto cookie = xcb_grab_pointer(probe, 0, root, 0, XCB_GRAB_MODE_ASYNC,
                                         XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_grab_pointer_reply_t *reply = xcb_grab_pointer_reply(probe, cookie, nullptr);
    if (!reply)
        return false;
    const bool isGrabbed = reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
    if (reply->status == XCB_GRAB_STATUS_SUCCESS) {
        xcb_ungrab_pointer(probe, XCB_CURRENT_TIME);
        xcb_flush(probe);
    }
    std::free(reply);
    return isGrabbed;
}

void pcXdotool(const QStringList &AArguments)
{
    QCOMPARE(QProcess::execute("xdotool", AArguments), 0);
}

void pcShot(const QString &AName)
{
    const QString dir = QStringLiteral(PINARO_SHOTS_DIR);
    QDir().mkpath(dir);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + '/' + AName);
}

} // namespace

class TestNotifyIconTray : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tstIconEmbedded();
    void tstRightClickMenu();
    void tstDoubleClickNoMenu();
    void tstBalloon();
    void tstReaddedAfterHostRestart();

private:
    QPoint fcIconCentre() const { return FBackend->fcIconGeometry().center(); }
    void pcClickIcon(const QString &AButton, int ARepeat = 1);

    std::unique_ptr<QMenu> FMenu;
    std::unique_ptr<TNotifyIcon> FIcon;
    TSystemTrayIconBackend *FBackend = nullptr;
    QAction *FNewMemo = nullptr;
    int FMenuShown = 0;
    int FDblClicks = 0;
    int FClicks = 0;
};

void TestNotifyIconTray::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);

    // As the main form sets it up: an icon, the tray menu on the right button, a memo on a
    // double click.
    FMenu = std::make_unique<QMenu>();
    FNewMemo = FMenu->addAction("새 메모(&N)");
    FMenu->addAction("모든 메모 보이기");
    FMenu->addSeparator();
    FMenu->addAction("종료(&X)");
    connect(FMenu.get(), &QMenu::aboutToShow, [this] { ++FMenuShown; });

    auto backend = std::make_unique<TSystemTrayIconBackend>();
    FBackend = backend.get();
    FIcon = std::make_unique<TNotifyIcon>(nullptr, std::move(backend));
    FIcon->SetIcon(fcNoteIcon());
    FIcon->SetPopupMenu(FMenu.get());
    connect(FIcon.get(), &TNotifyIcon::OnDblClick, [this] { ++FDblClicks; });
    connect(FIcon.get(), &TNotifyIcon::OnClick, [this] { ++FClicks; });
    FIcon->SetVisible(true);
}

void TestNotifyIconTray::cleanupTestCase()
{
    FIcon.reset();
    FMenu.reset();
}

void TestNotifyIconTray::pcClickIcon(const QString &AButton, int ARepeat)
{
    const QPoint centre = fcIconCentre();
    pcXdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y())});
    pcXdotool({"click", "--repeat", QString::number(ARepeat), "--delay", "150", AButton});
}

void TestNotifyIconTray::tstIconEmbedded()
{
    QTRY_VERIFY_WITH_TIMEOUT(fcIsEmbedded(FBackend), 10000);
    // trayer sits at the bottom right of the 1280x800 screen
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTRY_VERIFY(FBackend->fcIconGeometry().right() > screen.width() - 130);
    QTRY_VERIFY(FBackend->fcIconGeometry().bottom() > screen.height() - 30);
}

void TestNotifyIconTray::tstRightClickMenu()
{
    QTRY_VERIFY_WITH_TIMEOUT(fcIsEmbedded(FBackend), 10000);
    FMenuShown = 0;
    pcClickIcon("3");
    QTRY_VERIFY(FMenu->isVisible());
    QCOMPARE(FMenuShown, 1);
    // At the cursor: the menu touches it (it is moved only as far as the screen requires). A
    // menu flipped above the cursor ends a few pixels short of it, by Qt's frame margin.
    const QPoint centre = fcIconCentre();
    QVERIFY2(FMenu->geometry().adjusted(-4, -4, 4, 4).contains(centre),
             qPrintable(QString("menu %1,%2 %3x%4, cursor %5,%6")
                            .arg(FMenu->x())
                            .arg(FMenu->y())
                            .arg(FMenu->width())
                            .arg(FMenu->height())
                            .arg(centre.x())
                            .arg(centre.y())));
    QVERIFY(QTest::qWaitForWindowExposed(FMenu.get()));
    pcShot("tray_menu.png");

    // A click elsewhere closes it.
    pcXdotool({"mousemove", "400", "300"});
    pcXdotool({"click", "1"});
    QTRY_VERIFY(!FMenu->isVisible());
    QTRY_VERIFY(!fcIsPointerGrabbed());

    // And its items work.
    QSignalSpy triggered(FNewMemo, &QAction::triggered);
    pcClickIcon("3");
    QTRY_VERIFY(FMenu->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(FMenu.get()));
    const QPoint item = FMenu->mapToGlobal(FMenu->actionGeometry(FNewMemo).center());
    pcXdotool({"mousemove", QString::number(item.x()), QString::number(item.y())});
    pcXdotool({"click", "1"});
    QTRY_COMPARE(triggered.count(), 1);
    QTRY_VERIFY(!FMenu->isVisible());
    // Clicks sent the very moment a popup closes can be lost while the X server still
    // releases its pointer grab; no person clicks that fast.
    QTRY_VERIFY(!fcIsPointerGrabbed());
}

void TestNotifyIconTray::tstDoubleClickNoMenu()
{
    QTRY_VERIFY_WITH_TIMEOUT(fcIsEmbedded(FBackend), 10000);
    FMenuShown = 0;
    FDblClicks = 0;
    pcClickIcon("1", 2);
    QTRY_COMPARE(FDblClicks, 1);
    // A lone click after it is a click, on the real clock of the X server: no second double
    // click, and the left button has no menu to open.
    const int nClicks = FClicks;
    pcClickIcon("1");
    QTRY_COMPARE(FClicks, nClicks + 1);
    QCOMPARE(FDblClicks, 1);
    QCOMPARE(FMenuShown, 0);
}

void TestNotifyIconTray::tstBalloon()
{
    QTRY_VERIFY_WITH_TIMEOUT(fcIsEmbedded(FBackend), 10000);
    QSignalSpy shown(FIcon.get(), &TNotifyIcon::OnBalloonShow);
    QSignalSpy clicked(FIcon.get(), &TNotifyIcon::OnBalloonClick);
    FIcon->InfoBalloon()->SetTo("알람이 울렸습니다.", "피나로", biInfo);
    QTRY_COMPARE(shown.count(), 1);
    QWidget *balloon = nullptr;
    QTRY_VERIFY((balloon = [] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() &&
                qstrcmp(widget->metaObject()->className(), "QBalloonTip") == 0)
                return widget;
        return static_cast<QWidget *>(nullptr);
    }()));
    QVERIFY(QTest::qWaitForWindowExposed(balloon));
    pcShot("tray_balloon.png");
    const QPoint centre = balloon->geometry().center();
    pcXdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y())});
    pcXdotool({"click", "1"});
    QTRY_COMPARE(clicked.count(), 1);
}

void TestNotifyIconTray::tstReaddedAfterHostRestart()
{
    QTRY_VERIFY_WITH_TIMEOUT(fcIsEmbedded(FBackend), 10000);
    TTrayHostWatcher watcher;
    QVERIFY(watcher.fcIsWatching());
    const quint32 nOldHost = watcher.fcHostWindow();
    QVERIFY(nOldHost != 0);
    const int nRestarts = FBackend->HostRestartCount();

    // End the tray host by closing its X connection: exactly this display's host goes.
    xcb_kill_client(fcConnection(), nOldHost);
    xcb_flush(fcConnection());
    QTRY_COMPARE_WITH_TIMEOUT(watcher.fcHostWindow(), 0u, 10000);
    QTRY_VERIFY(!fcIsEmbedded(FBackend));

    // Started detached so that it keeps serving the desktop; it ends with the X server.
    QProcess trayer;
    trayer.setProgram("trayer");
    trayer.setArguments(cTrayerArguments);
    trayer.setStandardInputFile(QProcess::nullDevice());
    trayer.setStandardOutputFile(QProcess::nullDevice());
    trayer.setStandardErrorFile(QProcess::nullDevice());
    QVERIFY(trayer.startDetached());
    QTRY_VERIFY_WITH_TIMEOUT(watcher.fcHostWindow() != 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(FBackend->HostRestartCount() > nRestarts, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(fcIsEmbedded(FBackend), 10000);
    QVERIFY(QTest::qWaitForWindowExposed(fcTrayWindow()));
    QVERIFY(fcIsEmbedded(FBackend));
    pcShot("tray_after_restart.png");

    // Still answers clicks.
    FMenuShown = 0;
    pcClickIcon("3");
    QTRY_VERIFY(FMenu->isVisible());
    FMenu->hide();
}

QTEST_MAIN(TestNotifyIconTray)
#include "tst_notifyicontray.moc"
