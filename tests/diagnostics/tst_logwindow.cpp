/*
 * Tests TfrmLog, the window GetLogForm returns and WriteLog fills, using only the types that show
 * no box. It covers creation on the first log, stored entries, cell texts, hints, icons and row
 * colours, sorting by header clicks, the line limit read from edtLine, pausing, and writes from
 * another thread. All cases share the one window, so each clears its entries or restores the
 * limit, and init resets sorting before every case. Sorting changes only the order of the view;
 * Entry(i) keeps adding order.
 */
#include "TMockClock.h"
#include "TDateTime.h"
#include "TLogTreeView.h"
#include "TfrmLog.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

// The log list without message boxes: entries, cells, colours, sorting, line limit, pause.
class TestLogWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void firstLogCreatesHiddenWindow();
    void silentTypesListEntries_data();
    void silentTypesListEntries();
    void cellsByType_data();
    void cellsByType();
    void timeColumnUsesShortDateLongTime();
    void rowColourIsPainted();
    void sortByHeaderClick_data();
    void sortByHeaderClick();
    void sortColumnColourAndHeaderRules();
    void newEntriesKeepSortOrder();
    void lineLimit_data();
    void lineLimit();
    void limit2000DropsOldest();
    void pauseDropsEntriesButMovesFocus();
    void writeFromOtherThreadArrives();

private:
    TfrmLog *frm() const { return GetLogForm(); }
    QStringList visibleColumn(int AColumn) const;
    void clickHeader(int AColumn, Qt::MouseButton AButton = Qt::LeftButton);
    void addSortFixture();
};

namespace {
QColor fcRowColour(quint32 ABgr)
{
    // Reads a colour with red in the low byte, then green, then blue: 0xEEEEFF gives red 0xFF,
    // green 0xEE, blue 0xEE.
    return QColor(ABgr & 0xFF, (ABgr >> 8) & 0xFF, (ABgr >> 16) & 0xFF);
}
} // namespace

void TestLogWindow::initTestCase()
{
    // Fixes the locale the time column is formatted with, so the expected Korean text does not
    // depend on the system.
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
}

void TestLogWindow::init()
{
    // Every case starts unsorted; the window itself is left alone until the first log call.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *frmLog = qobject_cast<TfrmLog *>(w); frmLog && frmLog->SortColumn() >= 0)
            frmLog->vstLogHeaderClick(-1, Qt::LeftButton);
}

void TestLogWindow::firstLogCreatesHiddenWindow()
{
    // Must run before any other case logs, since the window exists from that point on.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<TfrmLog *>(w), "the window must not exist before the first log");
    QCOMPARE(WriteLog(NQLogOK, 0, QStringLiteral("첫 기록")), false);
    TfrmLog *frmLog = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<TfrmLog *>(w))
            frmLog = found;
    QVERIFY(frmLog);
    QCOMPARE(frmLog, GetLogForm());
    // The window starts hidden and playing, with limit 2000 and focus on the new entry.
    QVERIFY(!frmLog->isVisible());
    QCOMPARE(frmLog->windowTitle(), QStringLiteral("로그"));
    QCOMPARE(frmLog->EntryCount(), 1);
    QVERIFY(frmLog->btnPlay->isChecked());
    QCOMPARE(frmLog->edtLine->text(), QStringLiteral("2000"));
    QCOMPARE(frmLog->FocusedEntry(), 0);
    frmLog->ClearEntries();
    QCOMPARE(frmLog->EntryCount(), 0);
}

void TestLogWindow::silentTypesListEntries_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::newRow("OK") << int(NQLogOK) << 0;
    QTest::newRow("error") << int(NQLogError) << -5786;
    QTest::newRow("warning") << int(NQLogWarning) << 3;
    QTest::newRow("information") << int(NQLogInfomation) << 0;
    // The largest 32-bit int checks that the code is stored without loss.
    QTest::newRow("confirmation") << int(NQLogConfirmation) << 2147483647;
}

void TestLogWindow::silentTypesListEntries()
{
    QFETCH(int, type);
    QFETCH(int, code);
    frm()->ClearEntries();
    // The stored time must lie between the clock readings taken before and after the call.
    const TDateTime dtBefore = NQDateTime::now();
    QCOMPARE(WriteLog(TNQLogType(type), code, QStringLiteral("내용 text")), false);
    // No modal widget: these types open no box.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(frm()->EntryCount(), 1);
    const TLogInfo &info = frm()->Entry(0);
    QCOMPARE(int(info.fType), type);
    QCOMPARE(info.fErrorCode, code);
    QCOMPARE(info.fContent, QStringLiteral("내용 text"));
    QVERIFY(info.fDateTime >= dtBefore && info.fDateTime <= NQDateTime::now());
}

void TestLogWindow::cellsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("sameImageAs"); // the other type of the pair
    QTest::addColumn<quint32>("rowColour");
    // Each plain type and its Message type share one row colour, in fcRowColour's packing.
    QTest::newRow("OK") << int(NQLogOK) << int(NQLogOKMessage) << 0xFFFFEEu;
    QTest::newRow("OK message") << int(NQLogOKMessage) << int(NQLogOK) << 0xFFFFEEu;
    QTest::newRow("error") << int(NQLogError) << int(NQLogErrorMessage) << 0xEEEEFFu;
    QTest::newRow("error message") << int(NQLogErrorMessage) << int(NQLogError) << 0xEEEEFFu;
    QTest::newRow("warning") << int(NQLogWarning) << int(NQLogWarningMessage) << 0xFFFFEEu;
    QTest::newRow("warning message") << int(NQLogWarningMessage) << int(NQLogWarning) << 0xFFFFEEu;
    QTest::newRow("information") << int(NQLogInfomation) << int(NQLogInfomationMessage)
                                 << 0xFFEEEEu;
    QTest::newRow("information message")
        << int(NQLogInfomationMessage) << int(NQLogInfomation) << 0xFFEEEEu;
    QTest::newRow("confirmation") << int(NQLogConfirmation) << int(NQLogConfirmationMessage)
                                  << 0xEEFFEEu;
    QTest::newRow("confirmation message")
        << int(NQLogConfirmationMessage) << int(NQLogConfirmation) << 0xEEFFEEu;
    // An unknown type value gets no icon and a white row; -1 stops the case at the icon check.
    QTest::newRow("unknown value") << 10 << -1 << 0xFFFFFFu;
}

void TestLogWindow::cellsByType()
{
    QFETCH(int, type);
    QFETCH(int, sameImageAs);
    QFETCH(quint32, rowColour);
    // Fields in order: content, type, time, error code.
    const TLogInfo info{QStringLiteral("Disk full"), TNQLogType(type), 46000.5, -42};

    // The type column shows only an icon, with no text or hint.
    QCOMPARE(frm()->vstLogGetText(info, TfrmLog::colType), QString());
    QCOMPARE(frm()->vstLogGetText(info, TfrmLog::colContent), QStringLiteral("Disk full"));
    QCOMPARE(frm()->vstLogGetText(info, TfrmLog::colErrorCode), QStringLiteral("-42"));
    QCOMPARE(frm()->vstLogGetHint(info, TfrmLog::colType), QString());
    // Every other column's hint repeats its text.
    for (int column = TfrmLog::colContent; column < TfrmLog::colCount; ++column)
        QCOMPARE(frm()->vstLogGetHint(info, column), frm()->vstLogGetText(info, column));
    QCOMPARE(frm()->vstLogBeforeCellPaint(info), fcRowColour(rowColour));

    // One picture per kind: shared within a pair, different from every other kind.
    const QIcon icon = frm()->vstLogGetImageIndexEx(info, TfrmLog::colType);
    for (int column = TfrmLog::colContent; column < TfrmLog::colCount; ++column)
        QVERIFY(frm()->vstLogGetImageIndexEx(info, column).isNull());
    if (sameImageAs < 0) {
        QVERIFY(icon.isNull());
        return;
    }
    QVERIFY(!icon.isNull());
    const auto imageOf = [this](int AType) {
        const TLogInfo other{QString(), TNQLogType(AType), 0, 0};
        return frm()->vstLogGetImageIndexEx(other, TfrmLog::colType).pixmap(16).toImage();
    };
    const QImage image = icon.pixmap(16).toImage();
    // Compares rendered 16-pixel images rather than QIcon objects, so icons built separately from
    // the same picture still count as equal.
    for (int other = NQLogOK; other <= NQLogConfirmationMessage; ++other) {
        const bool isSameKind = other == type || other == sameImageAs;
        QCOMPARE(imageOf(other) == image, isSameKind);
    }
}

void TestLogWindow::timeColumnUsesShortDateLongTime()
{
    const QDateTime when(QDate(2026, 12, 13), QTime(15, 4, 5));
    const TLogInfo info{QString(), NQLogOK, NQDateTime::fromQDateTime(when), 0};
    // Short date, then long time, as the Korean locale from initTestCase formats them.
    QCOMPARE(frm()->vstLogGetText(info, TfrmLog::colTime),
             QStringLiteral("26. 12. 13. 오후 3시 4분 5초"));
}

void TestLogWindow::rowColourIsPainted()
{
    frm()->ClearEntries();
    WriteLog(NQLogError, -5786, QStringLiteral("실패"));
    WriteLog(NQLogInfomation, 0, QStringLiteral("정보"));
    frm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm()));
    frm()->vstLog->clearSelection();
    // With no selection and no current row, the grab shows the plain row background.
    frm()->vstLog->setCurrentIndex(QModelIndex());
    const QImage image = frm()->vstLog->viewport()->grab().toImage();
    const auto pixelOfRow = [&](int ARow) {
        const QRect cell =
            frm()->vstLog->visualRect(frm()->vstLog->model()->index(ARow, TfrmLog::colErrorCode));
        // A few pixels inside the cell, clear of the grid line and the text.
        return image.pixelColor(cell.left() + 3, cell.top() + 2);
    };
    // The error row, then the information row, in adding order.
    QCOMPARE(pixelOfRow(0), fcRowColour(0xEEEEFF));
    QCOMPARE(pixelOfRow(1), fcRowColour(0xFFEEEE));
    frm()->hide();
}

// Reads the model the view shows, so rows come in sorted view order, unlike Entry(i).
QStringList TestLogWindow::visibleColumn(int AColumn) const
{
    QStringList lst;
    const QAbstractItemModel *model = frm()->vstLog->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lst.append(model->index(row, AColumn).data().toString());
    return lst;
}

// Clicks the middle of the section through the header's viewport, as a user would, so the window's
// own header handling runs.
void TestLogWindow::clickHeader(int AColumn, Qt::MouseButton AButton)
{
    QHeaderView *header = frm()->vstLog->header();
    const QPoint pos(header->sectionViewportPosition(AColumn) + header->sectionSize(AColumn) / 2,
                     header->height() / 2);
    QTest::mouseClick(header->viewport(), AButton, {}, pos);
}

void TestLogWindow::addSortFixture()
{
    // Added in this order (so also oldest first); each column orders them differently.
    frm()->ClearEntries();
    const struct
    {
        TNQLogType type;
        qint32 code;
        const char *text;
    } entries[] = {{NQLogWarning, 7, "beta"},
                   {NQLogOK, -5786, "Alpha"},
                   {NQLogConfirmation, 0, "delta"},
                   {NQLogError, 120, "Charlie"}};
    // Starts the clock at a fixed time; one-second steps give distinct times, so sorting by time
    // keeps adding order.
    TMockClock clock(QDateTime(QDate(2010, 4, 27), QTime(15, 25)));
    for (const auto &entry : entries) {
        WriteLog(entry.type, entry.code, QString::fromUtf8(entry.text));
        clock.advanceSecs(1); // distinct times
    }
}

void TestLogWindow::sortByHeaderClick_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("ascending"); // texts in view order
    const QStringList added{"beta", "Alpha", "delta", "Charlie"};
    // Sorted by type: Alpha (OK), Charlie (error), beta (warning), delta (confirmation).
    QTest::newRow("종류") << int(TfrmLog::colType)
                          << QStringList{"Alpha", "Charlie", "beta", "delta"};
    // Text sorts without regard to case.
    QTest::newRow("내용") << int(TfrmLog::colContent)
                          << QStringList{"Alpha", "beta", "Charlie", "delta"};
    // Codes sort numerically: -5786, 0, 7, 120.
    QTest::newRow("에러코드") << int(TfrmLog::colErrorCode)
                              << QStringList{"Alpha", "delta", "beta", "Charlie"};
    QTest::newRow("시간") << int(TfrmLog::colTime) << added;
}

void TestLogWindow::sortByHeaderClick()
{
    QFETCH(int, column);
    QFETCH(QStringList, ascending);
    addSortFixture();
    frm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm()));

    clickHeader(column);
    QCOMPARE(frm()->SortColumn(), column);
    QCOMPARE(frm()->SortDirection(), Qt::AscendingOrder);
    QCOMPARE(visibleColumn(TfrmLog::colContent), ascending);

    // A second click on the same column reverses the order.
    clickHeader(column);
    QCOMPARE(frm()->SortDirection(), Qt::DescendingOrder);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(visibleColumn(TfrmLog::colContent), descending);

    // The stored entries keep the order they were added in.
    QCOMPARE(frm()->Entry(0).fContent, QStringLiteral("beta"));
    QCOMPARE(frm()->Entry(3).fContent, QStringLiteral("Charlie"));
    frm()->hide();
}

void TestLogWindow::sortColumnColourAndHeaderRules()
{
    addSortFixture();
    frm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm()));
    TLogTreeView *view = frm()->vstLog;
    const QColor parentColour = view->viewport()->palette().color(QPalette::Base);
    // The background expected behind the sort column.
    const QColor sortColour(0xF7, 0xF7, 0xF7);
    const auto colourBelowRows = [view](int AColumn) {
        const QImage image = view->viewport()->grab().toImage();
        const int x = view->header()->sectionViewportPosition(AColumn) + 5;
        // Samples below the last row, where only the column background shows.
        return image.pixelColor(x, view->viewport()->height() - 3);
    };

    clickHeader(TfrmLog::colTime);
    QCOMPARE(view->ColumnColor(TfrmLog::colTime), sortColour);
    QCOMPARE(colourBelowRows(TfrmLog::colTime), sortColour);
    QCOMPARE(colourBelowRows(TfrmLog::colErrorCode), parentColour);

    // Only the left button sorts.
    clickHeader(TfrmLog::colContent, Qt::RightButton);
    QCOMPARE(frm()->SortColumn(), int(TfrmLog::colTime));
    QCOMPARE(frm()->SortDirection(), Qt::AscendingOrder);

    // Another column: ascending by it, the old sort column gets its parent's colour back.
    clickHeader(TfrmLog::colTime);
    clickHeader(TfrmLog::colContent);
    QCOMPARE(frm()->SortColumn(), int(TfrmLog::colContent));
    QCOMPARE(frm()->SortDirection(), Qt::AscendingOrder);
    QCOMPARE(view->ColumnColor(TfrmLog::colTime), parentColour);
    QCOMPARE(colourBelowRows(TfrmLog::colTime), parentColour);
    QCOMPARE(view->ColumnColor(TfrmLog::colContent), sortColour);
    QCOMPARE(view->header()->sortIndicatorSection(), int(TfrmLog::colContent));

    // A click beside the columns clears sorting: the list returns to the adding order.
    frm()->vstLogHeaderClick(-1, Qt::LeftButton);
    QCOMPARE(frm()->SortColumn(), -1);
    QCOMPARE(view->ColumnColor(TfrmLog::colContent), parentColour);
    QCOMPARE(visibleColumn(TfrmLog::colContent),
             (QStringList{"beta", "Alpha", "delta", "Charlie"}));
    frm()->hide();
}

void TestLogWindow::newEntriesKeepSortOrder()
{
    addSortFixture();
    frm()->vstLogHeaderClick(TfrmLog::colContent, Qt::LeftButton);
    // "bravo" sorts between "beta" and "Charlie", case ignored.
    WriteLog(NQLogOK, 0, QStringLiteral("bravo"));
    QCOMPARE(visibleColumn(TfrmLog::colContent),
             (QStringList{"Alpha", "beta", "bravo", "Charlie", "delta"}));
    // The focus follows the newest entry wherever it sorted to.
    QCOMPARE(frm()->FocusedEntry(), 4);
    // FocusedEntry counts in adding order, currentIndex in view order: entry 4 shows at row 2.
    QCOMPARE(frm()->vstLog->currentIndex().row(), 2);
}

void TestLogWindow::lineLimit_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QStringList>("kept");
    // Five entries, e0 to e4, are written, and the limit keeps the newest. Spaces are trimmed,
    // text that is not a number, empty or negative keeps none, and a value past 32 bits keeps all.
    QTest::newRow("3") << "3" << QStringList{"e2", "e3", "e4"};
    QTest::newRow("with spaces") << " 2 " << QStringList{"e3", "e4"};
    QTest::newRow("not a number") << "abc" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("negative") << "-1" << QStringList{};
    QTest::newRow("64-bit") << "9999999999" << QStringList{"e0", "e1", "e2", "e3", "e4"};
}

void TestLogWindow::lineLimit()
{
    QFETCH(QString, limit);
    QFETCH(QStringList, kept);
    frm()->ClearEntries();
    frm()->edtLine->setText(limit);
    for (int i = 0; i < 5; ++i)
        WriteLog(NQLogOK, 0, QStringLiteral("e%1").arg(i));
    QStringList lst;
    for (int i = 0; i < frm()->EntryCount(); ++i)
        lst.append(frm()->Entry(i).fContent);
    QCOMPARE(lst, kept);
    // Restores the default limit for the later cases.
    frm()->edtLine->setText(QStringLiteral("2000"));
}

void TestLogWindow::limit2000DropsOldest()
{
    frm()->ClearEntries();
    for (int i = 0; i < 2000; ++i)
        WriteLog(NQLogOK, 0, QString::number(i));
    QCOMPARE(frm()->EntryCount(), 2000);
    // The 2001st entry pushes out the oldest one, "0".
    WriteLog(NQLogOK, 0, QStringLiteral("2000"));
    QCOMPARE(frm()->EntryCount(), 2000);
    QCOMPARE(frm()->Entry(0).fContent, QStringLiteral("1"));
    QCOMPARE(frm()->Entry(1999).fContent, QStringLiteral("2000"));

    // Lowering the limit trims at the next change, not one entry per change.
    frm()->edtLine->setText(QStringLiteral("10"));
    WriteLog(NQLogOK, 0, QStringLiteral("2001"));
    QCOMPARE(frm()->EntryCount(), 10);
    // Entries "1" to "2001" were kept as 2000, and limit 10 leaves "1992" to "2001".
    QCOMPARE(frm()->Entry(0).fContent, QStringLiteral("1992"));
    frm()->edtLine->setText(QStringLiteral("2000"));
}

void TestLogWindow::pauseDropsEntriesButMovesFocus()
{
    frm()->ClearEntries();
    frm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm()));
    for (int i = 0; i < 3; ++i)
        WriteLog(NQLogOK, 0, QStringLiteral("p%1").arg(i));
    frm()->vstLog->setCurrentIndex(frm()->vstLog->model()->index(0, 0));
    QCOMPARE(frm()->FocusedEntry(), 0);

    QTest::mouseClick(frm()->btnPause, Qt::LeftButton);
    QVERIFY(frm()->btnPause->isChecked());
    QVERIFY(!frm()->btnPlay->isChecked());
    // Dropped while paused, yet focus moves to the last listed entry.
    QCOMPARE(WriteLog(NQLogError, -1, QStringLiteral("dropped")), false);
    QCOMPARE(frm()->EntryCount(), 3);
    QCOMPARE(frm()->FocusedEntry(), 2);

    QTest::mouseClick(frm()->btnPlay, Qt::LeftButton);
    QVERIFY(!frm()->btnPause->isChecked());
    WriteLog(NQLogOK, 0, QStringLiteral("listed"));
    QCOMPARE(frm()->EntryCount(), 4);
    // After play, new entries are listed and focused again.
    QCOMPARE(frm()->FocusedEntry(), 3);
    frm()->hide();
}

void TestLogWindow::writeFromOtherThreadArrives()
{
    frm()->ClearEntries();
    bool isAnswer = true;
    // WriteLog runs on a worker thread; the entry may show up only after the event loop runs,
    // hence QTRY_COMPARE.
    const std::unique_ptr<QThread> thread(QThread::create(
        [&isAnswer] { isAnswer = WriteLog(NQLogError, -3, QStringLiteral("from a worker")); }));
    thread->start();
    QVERIFY(thread->wait(5000));
    // The worker gets the same false answer as a caller on the main thread.
    QCOMPARE(isAnswer, false);
    QTRY_COMPARE(frm()->EntryCount(), 1);
    QCOMPARE(frm()->Entry(0).fContent, QStringLiteral("from a worker"));
    QCOMPARE(frm()->FocusedEntry(), 0);
}

QTEST_MAIN(TestLogWindow)
#include "tst_logwindow.moc"
