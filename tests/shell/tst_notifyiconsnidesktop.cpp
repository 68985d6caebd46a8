// The tray icon on a real StatusNotifierItem desktop from Debian: status-notifier-watcher,
// the gtk-sni-tray-standalone panel and the dunst notification daemon, clicked through the
// X server with xdotool as a person clicks.
#include "TNotifyIcon.h"
#include "TStatusNotifierWatch.h"
#include "TSystemTrayIconBackend.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QWidgetAction>
#include <memory>

namespace {

const QString cPanelClass = QStringLiteral("gtk-sni-tray-standalone");
// Half of this, 15, is both the x and y of the pixel probe and of each click, the centre of the
// first icon cell when the panel sits at the screen's top left.
constexpr int cPanelHeight = 30; // the panel's default size; icons are as tall

// A 22 by 22 yellow square with a brown 2 pixel border; fcIconShown finds the panel's icon by this
// yellow fill.
QIcon fcNoteIcon()
{
    QPixmap pixmap(22, 22);
    pixmap.fill(QColor(255, 220, 60));
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(120, 60, 0), 2));
    painter.drawRect(1, 1, 20, 20);
    return QIcon(pixmap);
}

// Runs a program, waits up to 10 s for it to finish and returns its trimmed standard output, which
// is empty if it printed nothing or never started.
QString fcRun(const QString &AProgram, const QStringList &AArguments)
{
    QProcess process;
    process.start(AProgram, AArguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void pcXdotool(const QStringList &AArguments)
{
    // QProcess::execute returns -2 when xdotool cannot be started and -1 when it crashes, so
    // either one fails here as well as a nonzero exit.
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), AArguments), 0);
}

// Visible windows of a class: the panel alone, or the panel and its open menu.
int fcVisibleWindows(const QString &AClass)
{
    // xdotool search prints one window id per line, so the trimmed output "123\n456" counts as 2
    // windows and empty output as 0.
    const QString found =
        fcRun(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--class", AClass});
    return found.isEmpty() ? 0 : int(found.split('\n').size());
}

// The items the running watcher knows.
QStringList fcRegisteredItems()
{
    // The watcher's item list is a D-Bus property, so it is read through the standard
    // Properties.Get call on the watcher's own interface.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.kde.StatusNotifierWatcher")
         << QStringLiteral("RegisteredStatusNotifierItems");
    // Blocks for at most 2 s; a reply with no arguments gives an empty list, and a found value
    // arrives wrapped in a variant, hence the QDBusVariant unwrap.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 2000);
    if (reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toStringList();
}

bool fcServiceRunning(const QString &AName)
{
    // Asks the bus daemon whether the name has an owner now; the tests poll this until the watcher
    // or dunst has claimed its name, or until the stopped watcher has let its name go.
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(AName).value();
}

void pcShot(const QString &AName)
{
    const QString dir = QStringLiteral(PINARO_SHOTS_DIR);
    QDir().mkpath(dir);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + '/' + AName);
}

// The icon is the panel's first, at its top left.
QColor fcIconPixel()
{
    // A 1 by 1 grab of the whole screen at (15, 15) reads one pixel inside the first icon.
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, cPanelHeight / 2, cPanelHeight / 2, 1, 1)
        .toImage()
        .pixelColor(0, 0);
}

bool fcIconShown()
{
    const QColor pixel = fcIconPixel();
    // The fill 255, 220, 60 passes these bounds while the border 120, 60, 0 fails red > 200, so
    // only a probe inside the fill counts as shown.
    return pixel.red() > 200 && pixel.green() > 180 && pixel.blue() < 120; // the yellow note
}

} // namespace

// The test functions share one set of desktop processes, one menu and one icon made in
// initTestCase, and run in declared order, so the watcher restart comes last.
class TestNotifyIconSniDesktop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tstDoubleClickNoMenu();
    void tstRightClickHostMenu();
    void tstBalloonOnDesktop();
    void tstIconBackAfterWatcherRestart();

private:
    bool fcStart(QProcess &AProcess, const QString &AProgram, const QStringList &AArguments);
    void pcStartWatcher();
    void pcClickIcon(const QString &AButton, int ARepeat = 1);

    // Holds the dunstrc written in initTestCase.
    QTemporaryDir FDir;
    QProcess FWatcher;
    QProcess FPanel;
    QProcess FDaemon;
    std::unique_ptr<QMenu> FMenu;
    std::unique_ptr<TNotifyIcon> FIcon;
    TSystemTrayIconBackend *FBackend = nullptr;
    QAction *FNewMemo = nullptr;
    // Counts aboutToShow of our own menu; each test resets it before it clicks.
    int FMenuShown = 0;
    int FDblClicks = 0;
};

bool TestNotifyIconSniDesktop::fcStart(QProcess &AProcess, const QString &AProgram,
                                       const QStringList &AArguments)
{
    // An empty path means the program is not installed, and the call returns false without trying
    // to start it.
    const QString path = QStandardPaths::findExecutable(AProgram);
    if (path.isEmpty())
        return false;
    AProcess.setProgram(path);
    AProcess.setArguments(AArguments);
    // Output goes to the null device, so nothing from the desktop programs is kept for the length
    // of the run.
    AProcess.setStandardOutputFile(QProcess::nullDevice());
    AProcess.setStandardErrorFile(QProcess::nullDevice());
    AProcess.start();
    return AProcess.waitForStarted(5000);
}

void TestNotifyIconSniDesktop::pcStartWatcher()
{
    QVERIFY(fcStart(FWatcher, QStringLiteral("status-notifier-watcher"), {}));
    // A started process is not yet a watcher: the panel and the icon reach it by its bus name, so
    // this waits up to 10 s for that name to be owned.
    QTRY_VERIFY_WITH_TIMEOUT(fcServiceRunning(QStringLiteral("org.kde.StatusNotifierWatcher")),
                             10000);
}

void TestNotifyIconSniDesktop::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    // A watcher already on the bus would not be ours to stop in tstIconBackAfterWatcherRestart.
    QVERIFY(!fcServiceRunning(QStringLiteral("org.kde.StatusNotifierWatcher")));
    QApplication::setApplicationDisplayName(QStringLiteral("Pinaro"));

    pcStartWatcher();
    // The flags ask for a panel at the top that lays out from the start, where fcIconPixel and
    // pcClickIcon look for the icon.
    QVERIFY(fcStart(FPanel, cPanelClass, {"--top", "--beginning"}));
    // The panel's host must be registered with the watcher before the icon's backend is made, and
    // then the backend is checked to be a StatusNotifier one.
    QTRY_VERIFY_WITH_TIMEOUT(TStatusNotifierWatch::fcIsHostRegistered(), 10000);
    // One visible window of the panel class is the panel alone; a second one appears when its menu
    // opens.
    QTRY_COMPARE_WITH_TIMEOUT(fcVisibleWindows(cPanelClass), 1, 10000);
    // A click on a notification chooses it, as on most desktops.
    QFile config(FDir.filePath(QStringLiteral("dunstrc")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // origin and offset put notifications at the top right, clear of the panel and its icon at the
    // top left.
    config.write("[global]\n    mouse_left_click = do_action, close_current\n"
                 "    origin = top-right\n    offset = 10x40\n    font = NanumGothic 10\n");
    config.close();
    QVERIFY(fcStart(FDaemon, QStringLiteral("dunst"), {"-config", config.fileName()}));
    QTRY_VERIFY_WITH_TIMEOUT(fcServiceRunning(QStringLiteral("org.freedesktop.Notifications")),
                             10000);

    FMenu = std::make_unique<QMenu>();
    auto *label = new QLabel(QStringLiteral("Pinaro 1.0"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto *title = new QWidgetAction(FMenu.get());
    title->setDefaultWidget(label);
    title->setText(label->text());
    FMenu->addAction(title);
    FNewMemo = FMenu->addAction(fcNoteIcon(), QStringLiteral("새 메모(&N)"));
    FMenu->addSeparator();
    QAction *autoStart = FMenu->addAction(QStringLiteral("윈도우 시작시 자동실행"));
    autoStart->setCheckable(true);
    autoStart->setChecked(true);
    FMenu->addAction(QStringLiteral("위로 이동(&U)"))->setEnabled(false);
    FMenu->addAction(QStringLiteral("종료(&X)"));
    connect(FMenu.get(), &QMenu::aboutToShow, this, [this] { ++FMenuShown; });

    auto backend = std::make_unique<TSystemTrayIconBackend>();
    FBackend = backend.get();
    QVERIFY(FBackend->IsStatusNotifier());
    FIcon = std::make_unique<TNotifyIcon>(nullptr, std::move(backend));
    FIcon->SetIcon(fcNoteIcon());
    FIcon->SetPopupMenu(FMenu.get());
    // Counted through a plain connection so that each test can reset it to 0 before clicking.
    connect(FIcon.get(), &TNotifyIcon::OnDblClick, this, [this] { ++FDblClicks; });
    FIcon->SetVisible(true);
    // Waits until the panel has drawn our yellow note where the clicks will land.
    QTRY_VERIFY_WITH_TIMEOUT(fcIconShown(), 10000);
}

void TestNotifyIconSniDesktop::cleanupTestCase()
{
    // The icon and menu go before the desktop processes; each process gets 3 s after terminate and
    // is then killed.
    FIcon.reset();
    FMenu.reset();
    for (QProcess *process : {&FDaemon, &FPanel, &FWatcher}) {
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
        process->waitForFinished(3000);
    }
}

void TestNotifyIconSniDesktop::pcClickIcon(const QString &AButton, int ARepeat)
{
    const QString centre = QString::number(cPanelHeight / 2);
    pcXdotool({"mousemove", centre, centre});
    // With ARepeat 2 this sends two presses 150 ms apart, which the tests count as one double
    // click.
    pcXdotool({"click", "--repeat", QString::number(ARepeat), "--delay", "150", AButton});
}

void TestNotifyIconSniDesktop::tstDoubleClickNoMenu()
{
    FMenuShown = 0;
    FDblClicks = 0;
    pcClickIcon("1", 2);
    QTRY_COMPARE(FDblClicks, 1);
    // Waits one double-click interval plus 300 ms after the first double click so that a late
    // second one or a menu would be counted.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 300);
    QCOMPARE(FDblClicks, 1);
    QCOMPARE(FMenuShown, 0);
    QCOMPARE(fcVisibleWindows(cPanelClass), 1); // no menu of the panel either
    QVERIFY(!FMenu->isVisible());
}

void TestNotifyIconSniDesktop::tstRightClickHostMenu()
{
    FMenuShown = 0;
    pcClickIcon("3");
    // The panel's own menu is a second visible window of its class.
    QTRY_COMPARE_WITH_TIMEOUT(fcVisibleWindows(cPanelClass), 2, 5000);
    QVERIFY(!FMenu->isVisible()); // the panel draws the menu itself
    QTest::qWait(300);
    pcShot(QStringLiteral("sni_host_menu.png"));

    // The panel lays its menu out below the icon, one row per item: the second is 새 메모.
    int nX = 0, nY = 0, nHeight = 0;
    const QStringList windows =
        fcRun(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--class", cPanelClass})
            .split('\n');
    for (const QString &window : windows) {
        const QString geometry =
            fcRun(QStringLiteral("xdotool"), {"getwindowgeometry", "--shell", window});
        for (const QString &line : geometry.split('\n')) {
            if (line.startsWith("X="))
                nX = line.mid(2).toInt();
            else if (line.startsWith("Y="))
                nY = line.mid(2).toInt();
            else if (line.startsWith("HEIGHT="))
                nHeight = line.mid(7).toInt();
        }
        // The panel's Y is 0, so the first window below it is the menu; nX, nY and nHeight keep
        // that window's values.
        if (nY > 0) // not the panel, which sits at the top
            break;
    }
    QVERIFY2(nY > 0 && nHeight > 0, qPrintable(windows.join(' ')));
    QSignalSpy triggered(FNewMemo, &QAction::triggered);
    const int nRows = 6; // title, 새 메모, separator (thin), three more items
    // The thin separator is left out of the row count. For a 128 pixel menu: (128 - 8) / 5 = 24
    // per row, and the click lands at nY + 4 + 24 + 12, halfway down the second row.
    const int nRow = (nHeight - 8) / (nRows - 1);
    pcXdotool({"mousemove", QString::number(nX + 60), QString::number(nY + 4 + nRow + nRow / 2)});
    QTest::qWait(200);
    pcXdotool({"click", "1"});
    QTRY_COMPARE(triggered.count(), 1);
    // Choosing an item closes the panel's menu, leaving the panel as the only window.
    QTRY_COMPARE(fcVisibleWindows(cPanelClass), 1);
}

void TestNotifyIconSniDesktop::tstBalloonOnDesktop()
{
    QSignalSpy shown(FIcon.get(), &TNotifyIcon::OnBalloonShow);
    QSignalSpy clicked(FIcon.get(), &TNotifyIcon::OnBalloonClick);
    FIcon->InfoBalloon()->SetTo(QStringLiteral("알람이 울렸습니다."), QStringLiteral("피나로"),
                                biInfo);
    QTRY_COMPARE(shown.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(fcVisibleWindows(QStringLiteral("Dunst")), 1, 5000);
    QTest::qWait(300);
    pcShot(QStringLiteral("sni_balloon.png"));
    const QString window =
        fcRun(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--class", "Dunst"});
    // (40, 20) inside the popup is a left click, which dunstrc turns into the default action, seen
    // here as OnBalloonClick, and a close.
    pcXdotool({"mousemove", "--window", window, "40", "20"});
    pcXdotool({"click", "1"});
    QTRY_COMPARE(clicked.count(), 1);
    QTRY_COMPARE(fcVisibleWindows(QStringLiteral("Dunst")), 0);
}

void TestNotifyIconSniDesktop::tstIconBackAfterWatcherRestart()
{
    const int nRestarts = FBackend->HostRestartCount();
    FWatcher.terminate();
    QVERIFY(FWatcher.waitForFinished(5000));
    // Waiting until the old name is gone keeps the old watcher from passing for the new one.
    QTRY_VERIFY(!fcServiceRunning(QStringLiteral("org.kde.StatusNotifierWatcher")));
    pcStartWatcher();
    QTRY_VERIFY_WITH_TIMEOUT(FBackend->HostRestartCount() > nRestarts, 10000);
    // The new watcher knows the icon again, so the panel, told by it, shows it.
    QTRY_COMPARE_WITH_TIMEOUT(fcRegisteredItems().size(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(fcIconShown(), 10000);
    pcShot(QStringLiteral("sni_after_watcher_restart.png"));

    // It answers clicks again.
    FDblClicks = 0;
    // Lets the double-click interval pass after the earlier clicks, so the first press here cannot
    // pair with one of them.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    pcClickIcon("1", 2);
    QTRY_COMPARE(FDblClicks, 1);
}

QTEST_MAIN(TestNotifyIconSniDesktop)
#include "tst_notifyiconsnidesktop.moc"
