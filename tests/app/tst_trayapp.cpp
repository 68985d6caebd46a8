// The main controller in the test desktop: its tray icon is embedded, a double click on it
// creates a memo, a right click opens the tray menu at the cursor.
#include "NQPaths.h"
#include "TNotifyIcon.h"
#include "TSystemTrayIconBackend.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include "TNQRichEdit.h"

namespace {
// Runs xdotool with the given arguments and records a failure unless it exits with status 0. A
// failing QCOMPARE returns only from this helper, so the calling test carries on after the failure
// is recorded.
void xdotool(const QStringList &AArgs)
{
    QCOMPARE(QProcess::execute("xdotool", AArgs), 0);
}

// Saves a grab of the whole primary screen (window id 0) under PINARO_SHOTS_DIR, creating the
// directory first if needed.
void shot(const QString &AName)
{
    QDir().mkpath(PINARO_SHOTS_DIR);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(PINARO_SHOTS_DIR "/") +
                                                         AName);
}
} // namespace

class TestTrayApp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void doubleClickCreatesMemo();
    void rightClickOpensMenu();

private:
    QRect iconGeometry() const;
    QTemporaryDir FDir;
    std::unique_ptr<TfrmMain> FMain;
};

// Skips every test off the xcb platform. The data directory variable is set, and NQPaths reset,
// before TfrmMain is built, so the program's files go to the temporary directory.
void TestTrayApp::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    qputenv("PINARO_DATA_DIR", FDir.path().toUtf8());
    NQPaths::resetDataDirectory();
    // Waits up to 10 s for a tray and then for a non-empty icon geometry, because the clicks below
    // aim at the icon's centre.
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
    FMain = std::make_unique<TfrmMain>();
    FMain->FormCreate();
    FMain->NotifyIcon()->SetVisible(true);
    QTRY_VERIFY_WITH_TIMEOUT(iconGeometry().isValid() && iconGeometry().width() > 0, 10000);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The icon must lie within 30 pixels of the screen's bottom edge.
    QTRY_VERIFY(iconGeometry().bottom() > screen.height() - 30); // inside trayer's panel
}

void TestTrayApp::cleanupTestCase()
{
    // Releases the main form at the end of the run rather than leaving it to the test object's
    // destructor.
    FMain.reset();
}

QRect TestTrayApp::iconGeometry() const
{
    // Any backend other than TSystemTrayIconBackend yields an empty rectangle, which makes the
    // waits in initTestCase time out.
    auto *backend = dynamic_cast<TSystemTrayIconBackend *>(FMain->NotifyIcon()->Backend());
    return backend ? backend->fcIconGeometry() : QRect();
}

void TestTrayApp::doubleClickCreatesMemo()
{
    const QPoint c = iconGeometry().center();
    xdotool({"mousemove", QString::number(c.x()), QString::number(c.y())});
    // Two left clicks 150 ms apart. The test then expects exactly one memo, so the pair must be
    // handled as one double click.
    xdotool({"click", "--repeat", "2", "--delay", "150", "1"});
    QTRY_COMPARE_WITH_TIMEOUT(FMain->MemoCount(), 1, 5000);
    QCOMPARE(FMain->Memo(0)->mi->XMLMemo.attribute("Caption"), QStringLiteral("새메모"));
    TfrmMemo *memo = FMain->Memo(0)->frmMemo;
    QVERIFY(memo);
    QVERIFY(QTest::qWaitForWindowExposed(memo));
    QTRY_VERIFY_WITH_TIMEOUT(memo->isActiveWindow(), 5000);
    QVERIFY(!FMain->popMain()->isVisible()); // a double click never opens the menu
    QTest::keyClicks(memo->rve(), "Pinaro memo");
    shot("tray-new-memo.png");
}

void TestTrayApp::rightClickOpensMenu()
{
    const QPoint c = iconGeometry().center();
    xdotool({"mousemove", QString::number(c.x()), QString::number(c.y())});
    xdotool({"click", "3"});
    QTRY_VERIFY_WITH_TIMEOUT(FMain->popMain()->isVisible(), 5000);
    // The menu must open at the cursor: its geometry, widened by 2 pixels on each side, has to
    // contain the click point.
    QVERIFY(FMain->popMain()->geometry().adjusted(-2, -2, 2, 2).contains(c));
    // Highlights the memo-list entry and opens its submenu 180 pixels to the left of it, so both
    // menus appear in the screenshot. The 300 ms wait lets them paint before the grab.
    FMain->popMain()->setActiveAction(FMain->mnuMemoList()->menuAction());
    FMain->mnuMemoList()->popup(
        FMain->popMain()->actionGeometry(FMain->mnuMemoList()->menuAction()).topLeft() +
        FMain->popMain()->pos() - QPoint(180, 0));
    QTest::qWait(300);
    shot("tray-menu.png");
    // Both menus are hidden again so no popup stays open into the teardown.
    FMain->mnuMemoList()->hide();
    FMain->popMain()->hide();
}

QTEST_MAIN(TestTrayApp)
#include "tst_trayapp.moc"
