/*
 * Drives TCalGrid through its cell texts, keys, wheel, mouse clicks, date limits and month-info
 * callback. Each test starts from fcGrid, which builds an unshown grid of fixed size on one date.
 * Every case runs under the Korean locale and the fixed "now" that initTestCase pins once, so
 * header names, holiday texts and Today() match on any machine. Date cells are read through
 * Cells(col, row), whose first eight characters are day, month and year as "%2d%2d%4d"; row 0 is
 * the weekday header and column 0 the ISO week number. Navigation tests compare Date() before and
 * after, and read DontFire() from inside OnClick handlers.
 */
#include "TCalGrid.h"
#include "DateTimeTestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

QString fcCellText(const TCalGrid &AGrid, int ACol, int ARow)
{
    return AGrid.Cells(ACol, ARow);
}

std::unique_ptr<TCalGrid> fcGrid(const QDate &ADate)
{
    auto grid = std::make_unique<TCalGrid>();
    // The size gives CellRect a real area, so the mouse tests can click the centre of a cell.
    grid->resize(198, 140);
    grid->setDate(NQDateTime::fromDate(ADate));
    return grid;
}

void pcWheel(QWidget *AWidget, int ADelta, Qt::KeyboardModifiers AMods)
{
    // The event is aimed at the widget centre, with the global position mapped from it so both
    // positions agree.
    const QPointF pos(AWidget->width() / 2.0, AWidget->height() / 2.0);
    // The step goes in angleDelta on the y axis, with no pixel delta and not inverted; 120 is one
    // wheel notch in Qt's units, and a negative value means turned toward the user.
    QWheelEvent event(pos, AWidget->mapToGlobal(pos), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                      AMods, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(AWidget, &event);
    // Without this the date would still be the old one when the caller compares it.
    QCoreApplication::processEvents(); // the posted Page Up/Down
}

} // namespace

class TestCalGrid : public QObject
{
    Q_OBJECT

private slots:
    // Pinning runs once before every test, so header, holiday and Today checks do not depend on
    // the machine's locale or clock.
    void initTestCase() { pcPinKoreanCalendar(); }
    void header();
    void monthLayout_data();
    void monthLayout();
    void keys_data();
    void keys();
    void wheel();
    void clickGreyDays_data();
    void clickGreyDays();
    void holidays_data();
    void holidays();
    void tooltip();
    void limits();
    void yearRange();
    void weekNumbersOff();
    void customProvider();
};

void TestCalGrid::header()
{
    auto grid = fcGrid(QDate(2010, 2, 14));
    // Korean short day names starting with Sunday, so column 1 is Sunday and column 7 Saturday.
    const QStringList names = {"일", "월", "화", "수", "목", "금", "토"};
    for (int c = 1; c <= 7; ++c)
        QCOMPARE(fcCellText(*grid, c, 0), names[c - 1]);
    // Today() follows the pinned now source, not the shown date of 14 February.
    QCOMPARE(grid->Today(), QDate(2010, 2, 10));
}

// Cells of row 1 and row 2 as "%2d%2d%4d" and where the 1st lands.
void TestCalGrid::monthLayout_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("row1");
    QTest::addColumn<int>("firstCol");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<QString>("lastCell");

    // A 1st that falls on Sunday is put in row 2, not row 1, so row 1 shows 25 to 31 January in
    // full.
    QTest::newRow("Feb 2009 starts Sunday")
        << QDate(2009, 2, 10) << QStringList{"25 12009", "26 12009", "27 12009", "28 12009",
                                             "29 12009", "30 12009", "31 12009"}
        << 1 << 2 << " 7 32009"; // 28 days from row 2, then 1 to 7 March
    // A Monday 1st also goes to row 2, column 2; the 42 cells counted from 21 February run out at
    // 3 April.
    QTest::newRow("Mar 2010 starts Monday")
        << QDate(2010, 3, 5) << QStringList{"21 22010", "22 22010", "23 22010", "24 22010",
                                            "25 22010", "26 22010", "27 22010"}
        << 2 << 2 << " 3 42010";
    // A Thursday 1st stays in row 1, column 5, after 27 to 30 June; 4 + 31 + 7 days fill the 42
    // cells up to 7 August.
    QTest::newRow("Jul 2010 starts Thursday")
        << QDate(2010, 7, 1) << QStringList{"27 62010", "28 62010", "29 62010", "30 62010",
                                            " 1 72010", " 2 72010", " 3 72010"}
        << 5 << 1 << " 7 82010";
}

void TestCalGrid::monthLayout()
{
    QFETCH(QDate, date);
    QFETCH(QStringList, row1);
    QFETCH(int, firstCol);
    QFETCH(int, firstRow);
    QFETCH(QString, lastCell);
    auto grid = fcGrid(date);
    for (int c = 1; c <= 7; ++c)
        QCOMPARE(fcCellText(*grid, c, 1).left(8), row1[c - 1]);
    QCOMPARE(fcCellText(*grid, firstCol, firstRow).left(8),
             QString::asprintf("%2d%2d%4d", 1, date.month(), date.year()));
    // The bottom-right cell is the 42nd day from row 1's Sunday and is compared in full.
    QCOMPARE(fcCellText(*grid, 7, 6), lastCell);
    // March 2010, row 2 starts with 28 February.
    if (date == QDate(2010, 3, 5))
        QCOMPARE(fcCellText(*grid, 1, 2), QString("28 22010"));
    // ISO week of each row's Monday.
    const QDate monday(fcCellText(*grid, 2, 1).mid(4, 4).toInt(),
                       fcCellText(*grid, 2, 1).mid(2, 2).toInt(),
                       fcCellText(*grid, 2, 1).left(2).toInt());
    // Monday is column 2 of row 1, parsed back from its text. For February 2009 that is 26 January
    // 2009, ISO week 5, which column 0 must show as "5".
    QCOMPARE(fcCellText(*grid, 0, 1), QString::number(monday.weekNumber()));
    // The selected cell holds the date.
    QCOMPARE(fcCellText(*grid, grid->Col(), grid->Row()).left(8),
             QString::asprintf("%2d%2d%4d", date.day(), date.month(), date.year()));
}

void TestCalGrid::keys_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QDate>("to");

    // Moving a month keeps the day where it can and cuts it to the month's last day otherwise, so
    // 31 January becomes 28 February.
    QTest::newRow("PgDn cuts the day")
        << QDate(2010, 1, 31) << int(Qt::Key_PageDown) << 0 << QDate(2010, 2, 28);
    QTest::newRow("PgUp") << QDate(2010, 3, 31) << int(Qt::Key_PageUp) << 0 << QDate(2010, 2, 28);
    // Ctrl moves a year; 29 February 2012 has no match in 2013, so the date becomes the 28th.
    QTest::newRow("Ctrl+PgDn leap day") << QDate(2012, 2, 29) << int(Qt::Key_PageDown)
                                        << int(Qt::ControlModifier) << QDate(2013, 2, 28);
    QTest::newRow("Ctrl+PgUp") << QDate(2012, 2, 29) << int(Qt::Key_PageUp)
                               << int(Qt::ControlModifier) << QDate(2011, 2, 28);
    // Adding Shift to Ctrl steps a month instead of a year, giving 29 March.
    QTest::newRow("Ctrl+Shift+PgDn is a month")
        << QDate(2012, 2, 29) << int(Qt::Key_PageDown)
        << int(Qt::ControlModifier | Qt::ShiftModifier) << QDate(2012, 3, 29);
    // Up and Down step a week and cross the month edge: 3 March minus 7 days is 24 February.
    QTest::newRow("Up") << QDate(2010, 3, 3) << int(Qt::Key_Up) << 0 << QDate(2010, 2, 24);
    QTest::newRow("Down") << QDate(2010, 2, 24) << int(Qt::Key_Down) << 0 << QDate(2010, 3, 3);
    // Left and Right step one day whatever the column, so Left on a Sunday reaches the Saturday
    // before and Right on a Saturday the Sunday after.
    QTest::newRow("Left on Sunday")
        << QDate(2010, 2, 14) << int(Qt::Key_Left) << 0 << QDate(2010, 2, 13);
    QTest::newRow("Left midweek") << QDate(2010, 2, 17) << int(Qt::Key_Left) << 0
                                  << QDate(2010, 2, 16);
    QTest::newRow("Right on Saturday")
        << QDate(2010, 2, 27) << int(Qt::Key_Right) << 0 << QDate(2010, 2, 28);
    QTest::newRow("Left into January")
        << QDate(2010, 2, 1) << int(Qt::Key_Left) << 0 << QDate(2010, 1, 31);
    // Ctrl+Space jumps from any date to the pinned today, 10 February 2010.
    QTest::newRow("Ctrl+Space today") << QDate(2001, 5, 5) << int(Qt::Key_Space)
                                      << int(Qt::ControlModifier) << QDate(2010, 2, 10);
}

void TestCalGrid::keys()
{
    QFETCH(QDate, from);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QDate, to);
    auto grid = fcGrid(from);
    bool dontFire = false;
    // The handler overwrites the flag on each OnClick, so the value kept comes from the last
    // emission.
    connect(grid.get(), &TCalGrid::OnClick, this, [&] { dontFire = grid->DontFire(); });
    QTest::keyClick(grid.get(), Qt::Key(key), Qt::KeyboardModifiers(mods));
    QCOMPARE(fcQDate(grid->Date()), to);
    // Key navigation raises OnClick while DontFire() reads true, and the flag is false again once
    // the key has been handled.
    QVERIFY(dontFire);
    QVERIFY(!grid->DontFire());
}

void TestCalGrid::wheel()
{
    auto grid = fcGrid(QDate(2010, 1, 31));
    // Turning the wheel toward the user (negative delta) moves to the next month, cutting 31
    // January to 28 February.
    pcWheel(grid.get(), -120, Qt::NoModifier);
    QCOMPARE(fcQDate(grid->Date()), QDate(2010, 2, 28));
    pcWheel(grid.get(), 120, Qt::NoModifier);
    // Going back a month keeps the cut day, giving 28 January rather than 31.
    QCOMPARE(fcQDate(grid->Date()), QDate(2010, 1, 28));
    pcWheel(grid.get(), -120, Qt::ControlModifier);
    // With Ctrl the wheel steps a year.
    QCOMPARE(fcQDate(grid->Date()), QDate(2011, 1, 28));
}

void TestCalGrid::clickGreyDays_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QDate>("to");
    // January 2010 starts on a Friday: row 1 holds 27 to 31 December 2009.
    QTest::newRow("previous month in January")
        << QDate(2010, 1, 15) << 2 << 1 << QDate(2009, 12, 28);
    // Row 6 of January 2010 starts on 31 January, so its column 7 is 6 February.
    QTest::newRow("next month") << QDate(2010, 1, 15) << 7 << 6 << QDate(2010, 2, 6);
    // December 2009 starts on a Tuesday, so row 1 begins on 29 November and cell (7, 6) is 9
    // January 2010, in the next year.
    QTest::newRow("next month in December") << QDate(2009, 12, 15) << 7 << 6 << QDate(2010, 1, 9);
    // A click inside the month: row 3 starts on Sunday 10 January, so column 4 is the 13th.
    QTest::newRow("a day of the month") << QDate(2010, 1, 15) << 4 << 3 << QDate(2010, 1, 13);
}

void TestCalGrid::clickGreyDays()
{
    QFETCH(QDate, from);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QDate, to);
    auto grid = fcGrid(from);
    QList<bool> dontFire;
    // The handler collects a list rather than one flag, because only the last emission is checked.
    connect(grid.get(), &TCalGrid::OnClick, this, [&] { dontFire << grid->DontFire(); });
    // The click lands on the centre of the cell's rectangle, which depends on the size set in
    // fcGrid.
    QTest::mouseClick(grid.get(), Qt::LeftButton, {}, grid->CellRect(col, row).center());
    QCOMPARE(fcQDate(grid->Date()), to);
    // After a click on a grey day the grid shows the new month, with the selection on the chosen
    // day.
    QCOMPARE(fcCellText(*grid, grid->Col(), grid->Row()).left(8),
             QString::asprintf("%2d%2d%4d", to.day(), to.month(), to.year()));
    // The last event is the click on a day itself.
    QVERIFY(!dontFire.isEmpty());
    // The final emission, for the chosen day, must not be marked DontFire.
    QCOMPARE(dontFire.last(), false);
}

void TestCalGrid::holidays_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<bool>("bold");

    // A lunar holiday gets both a comment and bold.
    QTest::newRow("seollal") << QDate(2010, 2, 14) << "설날" << true;
    // Some dated days carry neither a comment nor bold.
    QTest::newRow("arbor day not bold") << QDate(2010, 4, 5) << "" << false;
    QTest::newRow("17 July not bold") << QDate(2012, 7, 17) << "" << false;
    QTest::newRow("labour day") << QDate(2010, 5, 1) << "근로자의 날" << true;
    // Sundays are bold without any comment.
    QTest::newRow("plain Sunday") << QDate(2010, 2, 21) << "" << true;
    QTest::newRow("plain weekday") << QDate(2010, 2, 16) << "" << false;
    // In 2044 solar holidays still appear, while 29 January, in the next row, has no lunar entry.
    QTest::newRow("2044 solar only") << QDate(2044, 1, 1) << "신정" << true;
    QTest::newRow("2044 no lunar new year") << QDate(2044, 1, 29) << "" << false;
    // Fixed-date holidays reach back as far as 1880.
    QTest::newRow("1880 christmas") << QDate(1880, 12, 25) << "크리스마스" << true;
    QTest::newRow("corrected 2016 seollal") << QDate(2016, 2, 8) << "설날" << true;
}

void TestCalGrid::holidays()
{
    QFETCH(QDate, date);
    QFETCH(QString, comment);
    QFETCH(bool, bold);
    auto grid = fcGrid(date);
    // Comment() and IsBold() describe the selected day, which fcGrid set to date.
    QCOMPARE(grid->Comment(), comment);
    QCOMPARE(grid->IsBold(), bold);
    // fcCellLook returns the drawing style of a cell; here it is checked at the selection.
    const TCalGrid::TCellLook look = grid->fcCellLook(grid->Col(), grid->Row());
    QCOMPARE(look.bold, bold);
    // A non-bold Saturday has its own colour, checked in tooltip, so it is left out of the
    // TextColor check.
    const bool saturday = date.dayOfWeek() == 6;
    if (bold)
        QCOMPARE(look.color, grid->CalColors().HighlightColor());
    else if (!saturday)
        QCOMPARE(look.color, grid->CalColors().TextColor());
}

void TestCalGrid::tooltip()
{
    auto grid = fcGrid(QDate(2010, 2, 14));
    // Tool tips follow the real pointer, so the grid has to be shown and exposed first.
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    QTest::mouseMove(grid.get(), grid->CellRect(grid->Col(), grid->Row()).center());
    // QTRY_COMPARE polls because the tool tip is set by a later event.
    QTRY_COMPARE(grid->toolTip(), QString("설날"));
    // Cell (3, 3) is Tuesday 9 February, which has no comment, so the tool tip is cleared.
    QTest::mouseMove(grid.get(), grid->CellRect(3, 3).center());
    QTRY_COMPARE(grid->toolTip(), QString());
    // Saturday drawn in its own colour, the trailing days grey.
    QCOMPARE(grid->fcCellLook(7, 3).color, grid->CalColors().SatuderColor());
    // Cell (1, 1) is 24 January, in the row of the previous month shown before Monday 1 February.
    QCOMPARE(grid->fcCellLook(1, 1).color, grid->CalColors().TrailingTextColor());
}

void TestCalGrid::limits()
{
    auto grid = fcGrid(QDate(2010, 2, 14));
    // A minimum later than the current date pulls the date up to it.
    grid->setMinDate(fcDay(2010, 2, 20));
    QCOMPARE(fcQDate(grid->Date()), QDate(2010, 2, 20));
    grid->setMaxDate(fcDay(2010, 3, 10));
    // Page Down from 20 February would reach 20 March, so it is cut to the maximum, 10 March.
    QTest::keyClick(grid.get(), Qt::Key_PageDown);
    QCOMPARE(fcQDate(grid->Date()), QDate(2010, 3, 10));
    // Page Up from 10 March would reach 10 February, so it is raised to the minimum, 20 February.
    QTest::keyClick(grid.get(), Qt::Key_PageUp);
    QCOMPARE(fcQDate(grid->Date()), QDate(2010, 2, 20));
    // A minimum later than the maximum raises the maximum.
    grid->setMinDate(fcDay(2010, 4, 1));
    QCOMPARE(fcQDate(grid->MaxDate()), QDate(2010, 4, 1));
    // The date follows the new minimum as well.
    QCOMPARE(fcQDate(grid->Date()), QDate(2010, 4, 1));
}

void TestCalGrid::yearRange()
{
    auto grid = fcGrid(QDate(9999, 12, 31));
    // At 31 December 9999 no year or month step is possible: the calls return false and leave the
    // date as it is.
    QVERIFY(!grid->YearUp());
    QVERIFY(!grid->MonthUp());
    QCOMPARE(fcQDate(grid->Date()), QDate(9999, 12, 31));
    // Year 1 is the lower edge, where stepping back fails in the same way.
    grid->setDate(fcDay(1, 1, 5));
    QVERIFY(!grid->MonthDown());
    QVERIFY(!grid->YearDown());
    QCOMPARE(fcQDate(grid->Date()), QDate(1, 1, 5));
}

void TestCalGrid::weekNumbersOff()
{
    auto grid = fcGrid(QDate(2010, 2, 14));
    grid->resize(210, 140);
    // With week numbers shown, each of the seven day columns is width / 8 and column 0 takes the
    // rest: 210 / 8 = 26, so column 0 is 210 - 182 = 28.
    QCOMPARE(grid->ColWidths(0), 210 - 7 * (210 / 8));
    grid->setWeekNumbers(false);
    // With week numbers off, column 0 is zero wide and the seven day columns share the width: 210
    // / 7 = 30 each.
    QCOMPARE(grid->ColWidths(0), 0);
    for (int c = 1; c <= 6; ++c)
        QCOMPARE(grid->ColWidths(c), 30);
    QCOMPARE(grid->ColWidths(7), 30);
    // A height of 140 split over seven rows (the header and six weeks) gives 20 per row.
    QCOMPARE(grid->RowHeights(1), 20);
}

void TestCalGrid::customProvider()
{
    auto grid = fcGrid(QDate(2010, 2, 14));
    // The callback fills per-day arrays for the month being shown; index 2 lands on the 3rd, as
    // the check on 3 March shows. The TDateTime it receives is ignored here.
    grid->setOnGetMonthInfo([](TDateTime, TBoldDaysArray &bold, TBoldTextArray &text) {
        bold[2] = true;
        text[2] = QStringLiteral("기념일");
    });
    // Moving to March makes the grid ask the callback about that month.
    grid->setDate(fcDay(2010, 3, 3));
    QCOMPARE(grid->Comment(), QString("기념일"));
    QVERIFY(grid->IsBold());
    grid->ResetToDefault();
    // After ResetToDefault, 1 March shows the built-in holiday text.
    grid->setDate(fcDay(2010, 3, 1));
    QCOMPARE(grid->Comment(), QString("3.1절"));
}

QTEST_MAIN(TestCalGrid)
#include "tst_calgrid.moc"
