// The memo's title bar under a real mouse in the test desktop: double-clicks roll it up and
// down every time, at any speed, and a press-and-drag moves it, also right after a roll.
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TMemoDragMove.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include "NQTestFiles.h"
#include "NQTestX11.h"

namespace {
using NQTestX11::xdotool;
} // namespace

class TestMemoMouse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void doubleClickRollsAndNextDragMoves_data();
    void doubleClickRollsAndNextDragMoves();
    void clickAloneDoesNotMove();

private:
    QPoint titleSpot() const { return FMemo->mapToGlobal(QPoint(20, 8)); }
    void drag(const QPoint &AFrom, const QPoint &ABy);

    QTemporaryDir FDir;
    std::unique_ptr<TfrmMain> FMain;
    TfrmMemo *FMemo = nullptr;
};

void TestMemoMouse::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    QDir().mkpath(FDir.filePath("data"));
    qputenv("PINARO_DATA_DIR", FDir.filePath("data").toUtf8());
    NQPaths::resetDataDirectory();
    NQMessageBox::setHook([](const QString &, const QString &, unsigned) { return 1; });
    NQTestFiles::writeFile(FDir.filePath("data/nqmemo.xml"),
                           "<MemoList><Memo CreateDateTime=\"100000000001\" Caption=\"제목\" "
                           "Visible=\"true\"><FormInfo Left=\"300\" Top=\"200\" Width=\"300\" "
                           "Height=\"200\" TitleBarOnTop=\"true\"/></Memo></MemoList>");
    FMain = std::make_unique<TfrmMain>();
    FMain->FormCreate();
    FMemo = FMain->Memo(0)->frmMemo;
    QVERIFY(FMemo);
    QVERIFY(QTest::qWaitForWindowExposed(FMemo));
}

void TestMemoMouse::cleanupTestCase()
{
    FMain.reset();
    NQMessageBox::setHook(nullptr);
}

void TestMemoMouse::drag(const QPoint &AFrom, const QPoint &ABy)
{
    QVERIFY(xdotool(
        {"mousemove", QString::number(AFrom.x()), QString::number(AFrom.y()), "mousedown", "1"}));
    // Small steps, as a hand moves; the move begins once the pointer has really moved.
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = AFrom + ABy * i / steps;
        QVERIFY(xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}));
        QTest::qWait(15);
    }
    QVERIFY(xdotool({"mouseup", "1"}));
}

void TestMemoMouse::doubleClickRollsAndNextDragMoves_data()
{
    QTest::addColumn<int>("delay"); // between the two clicks, in ms
    QTest::newRow("normal speed") << 150;
    QTest::newRow("back to back") << 30;
}

void TestMemoMouse::doubleClickRollsAndNextDragMoves()
{
    QFETCH(int, delay);
    for (int round = 0; round < 4; ++round) {
        const bool wasRolled = FMemo->MiniMode();
        const QPoint spot = titleSpot();
        QVERIFY(xdotool({"mousemove", QString::number(spot.x()), QString::number(spot.y()), "click",
                         "--repeat", "2", "--delay", QString::number(delay), "1"}));
        QTRY_COMPARE_WITH_TIMEOUT(FMemo->MiniMode(), !wasRolled, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(FMemo->height(), wasRolled ? 200 : 30, 3000);
        QTest::qWait(qMax(400, QGuiApplication::styleHints()->mouseDoubleClickInterval()));

        // The very next press-and-drag moves the memo by what the pointer moved.
        const QPoint before = FMemo->pos();
        const QPoint by(round % 2 ? -40 : 40, 24);
        drag(titleSpot(), by);
        // The window manager follows the pointer from where the move began, a few pixels
        // (the drag distance) after the press.
        const int slack = QApplication::startDragDistance() + 4;
        QTRY_VERIFY2_WITH_TIMEOUT((FMemo->pos() - (before + by)).manhattanLength() <= slack,
                                  qPrintable(QString("from %1,%2 to %3,%4")
                                                 .arg(before.x())
                                                 .arg(before.y())
                                                 .arg(FMemo->pos().x())
                                                 .arg(FMemo->pos().y())),
                                  3000);
        QTest::qWait(qMax(400, QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    }
}

void TestMemoMouse::clickAloneDoesNotMove()
{
    const int moves = FMemo->DragMove()->MoveCount();
    const QPoint before = FMemo->pos();
    const QPoint spot = titleSpot();
    QVERIFY(
        xdotool({"mousemove", QString::number(spot.x()), QString::number(spot.y()), "click", "1"}));
    QTest::qWait(500);
    QCOMPARE(FMemo->pos(), before);
    QCOMPARE(FMemo->DragMove()->MoveCount(), moves);
}

QTEST_MAIN(TestMemoMouse)
#include "tst_memomouse.moc"
