/*
 * Draws and drives a month view. TCalGridCells holds the cell texts, TCalGridLayout the pixel
 * geometry and TMonthCalColors the colours, while this widget owns the current date. Every date
 * change goes through pcSetDate: it asks the month-info callback for bold days and texts when the
 * month changes, refills the cells, selects the day through SelectDay and then runs Click, which
 * emits OnClick. Keys, mouse clicks and the wheel all end in pcSetDate, a month or year step, or a
 * cell selection followed by Click. A MinDate or MaxDate of 0 means no limit, and limits are
 * compared as whole days in ClampDate.
 */
#include "TCalGrid.h"

#include "NQArc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

const QDate cFirstSunday(1978, 10, 15); // any Sunday: the header reads its week

// The year range every date step is held to; an invalid date also fails.
bool fcIsYearAllowed(const QDate &ADate)
{
    return ADate.isValid() && ADate.year() >= 1 && ADate.year() <= 9999;
}

} // namespace

TCalGrid::TCalGrid(QWidget *AOwner) : QWidget(AOwner), FCalColors(AOwner)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    FCanvasFont = QFont(QStringLiteral("굴림"));
    FCanvasFont.setPixelSize(12);

    // Column c gets the short name of the day c - 1 days after cFirstSunday, so Sunday is in
    // column 1 and Saturday in column 7, matching the Sunday-first layout of pcFillMonth.
    const QLocale locale;
    for (int c = 1; c <= 7; ++c)
        FCells.SetCell(
            c, 0, locale.dayName(cFirstSunday.addDays(c - 1).dayOfWeek(), QLocale::ShortFormat));

    // Today is taken once: the circle stays on the day the grid was made.
    const QDate now = NQDateTime::currentDateTime().date();
    today = std::uint16_t(now.day());
    tomonth = std::uint16_t(now.month());
    toyear = std::uint16_t(now.year());

    // A year-1000 date is laid out first, while no callback is installed yet. ResetToDefault then
    // installs the holiday callback, which fills the arrays for that date.
    resize(198, 120);
    pcSetDate(NQDateTime::fromDate(QDate(1000, 1, 1)));
    ResetToDefault();
}

void TCalGrid::setDate(TDateTime AValue)
{
    pcSetDate(AValue);
}

// Rejects a date whose year is outside 1 to 9999 and returns false, leaving all state as it was.
// AValue keeps its time fraction until SelectDay rewrites FCurrentDate as a whole day or as the
// clamped limit.
bool TCalGrid::pcSetDate(TDateTime AValue)
{
    const QDate cur = NQDateTime::toDate(AValue);
    if (!fcIsYearAllowed(cur))
        return false;
    FOldDate = FCurrentDate;
    FCurrentDate = AValue;
    const QDate old = NQDateTime::toDate(FOldDate);
    const int oy = old.isValid() ? old.year() : 1;
    const int om = old.isValid() ? old.month() : 1;
    // The callback is asked only when the year or month changes, so moving within a month keeps
    // the arrays. The cells are still refilled from FBoldTextArray on every call.
    if (FOnGetMonthInfo && (oy != cur.year() || om != cur.month()))
        FOnGetMonthInfo(FCurrentDate, FBoldDaysArray, FBoldTextArray);

    FCells.pcFillMonth(cur.year(), cur.month(), FBoldTextArray);
    if (FWeekNumbers)
        FCells.pcFillWeekNumbers();
    SelectDay(cur.day());

    // Click runs with FDontFire held true, and the previous value is put back afterwards, so a
    // caller that already set it, such as keyPressEvent, keeps its own setting.
    const bool oldDontFire = FDontFire;
    FDontFire = true;
    Click();
    FDontFire = oldDontFire;
    update();
    return true;
}

// The day is cut into the month, so 31 in a 30-day month becomes 30 and 0 becomes 1. The result is
// then held to MinDate and MaxDate; if the clamp lands elsewhere, the limit's own day and month
// are looked up instead. Nothing is selected when that day is not on the grid.
void TCalGrid::SelectDay(int ADay)
{
    QDate cur = NQDateTime::toDate(FCurrentDate);
    int y = cur.isValid() ? cur.year() : 1;
    int m = cur.isValid() ? cur.month() : 1;
    int day = std::clamp(ADay, 1, TCalGridCells::fcDaysInMonth(y, m));
    FCurrentDate = NQDateTime::fromDate(QDate(y, m, day));

    const TDateTime c = ClampDate();
    if (c != FCurrentDate) {
        FCurrentDate = c;
        cur = NQDateTime::toDate(c);
        y = cur.year();
        m = cur.month();
        day = cur.day();
    }

    int col, row;
    if (FCells.fcFindDay(day, m, col, row))
        pcSelectCell(col, row);
}

// Compares whole days only, so a limit on the same day never moves the value. An out-of-range
// value is replaced by the limit itself, time fraction included. A limit of 0 counts as unset.
TDateTime TCalGrid::ClampDate() const
{
    TDateTime result = FCurrentDate;
    const TDateTime day = NQDateTime::wholeDay(FCurrentDate);
    if (FMinDate != 0 && day < NQDateTime::wholeDay(FMinDate))
        result = FMinDate;
    if (FMaxDate != 0 && NQDateTime::wholeDay(FMaxDate) < day)
        result = FMaxDate;
    return result;
}

void TCalGrid::pcSelectCell(int ACol, int ARow)
{
    // Selecting the cell that is already selected skips the repaint.
    if (ACol == FCol && ARow == FRow)
        return;
    FCol = ACol;
    FRow = ARow;
    update();
}

void TCalGrid::Click()
{
    const TCalGridCells::TParts cell = FCells.Parts(FCol, FRow);
    // Nothing happens on a cell whose day or month cannot be read, such as a weekday name in row
    // 0.
    if (!cell.dayOk || !cell.monthOk)
        return;
    FComment = cell.text;

    const int cur = NQDateTime::toDate(FCurrentDate).month();
    // A day of a neighbouring month moves the view first. Example: while viewing March (3), a
    // click on a cell showing February (2) counts as before, MonthDown moves to February, and
    // SelectDay then picks the clicked day there. The cases with 11, 12 and 1 handle the
    // December–January wrap. A month that is neither before nor after keeps the view and clears
    // the comment.
    if (cell.month != cur) {
        const bool before = (cell.month < cur && cur != 12) || (cell.month == 11 && cur == 12) ||
                            (cell.month == 12 && cur == 1);
        const bool after = !before && (cell.month > cur || (cell.month == 1 && cur == 12));
        if (before)
            MonthDown();
        else if (after)
            MonthUp();
        else
            FComment.clear();
    }
    SelectDay(cell.day);

    // The cell is read again because SelectDay may have chosen a different one after a clamp or a
    // month change.
    const TCalGridCells::TParts selected = FCells.Parts(FCol, FRow);
    FComment = selected.text;
    // FIsBold counts holidays and Sundays but not Saturdays, unlike the colouring in fcCellLook.
    const bool holiday =
        selected.day >= 1 && selected.day <= 31 && FBoldDaysArray[selected.day - 1];
    FIsBold = holiday || (FCol == 1 && FBoldSundays);
    emit OnClick(this);
}

bool TCalGrid::pcStepTo(int AYear, int AMonth, int ADay)
{
    if (AYear < 1 || AYear > 9999)
        return false;
    // The year is checked before the QDate is built, and the day is cut to the target month:
    // YearUp from 29 February 2024 lands on 28 February 2025.
    const QDate date(AYear, AMonth, std::min(ADay, TCalGridCells::fcDaysInMonth(AYear, AMonth)));
    return pcSetDate(NQDateTime::fromDate(date));
}

bool TCalGrid::MonthDown()
{
    const QDate cur = NQDateTime::toDate(FCurrentDate);
    // QDate::addMonths keeps the day where it can and cuts it to the month's end otherwise, so 31
    // March steps to the last day of February. A target before MinDate's day is replaced by
    // MinDate itself.
    const QDate target = cur.addMonths(-1);
    if (!fcIsYearAllowed(target))
        return false;
    TDateTime value = NQDateTime::fromDate(target);
    if (FMinDate != 0 && value < NQDateTime::wholeDay(FMinDate))
        value = FMinDate;
    return pcSetDate(value);
}

bool TCalGrid::MonthUp()
{
    const QDate cur = NQDateTime::toDate(FCurrentDate);
    // Mirror of MonthDown: a target after MaxDate's day is replaced by MaxDate itself.
    const QDate target = cur.addMonths(1);
    if (!fcIsYearAllowed(target))
        return false;
    TDateTime value = NQDateTime::fromDate(target);
    if (FMaxDate != 0 && value > NQDateTime::wholeDay(FMaxDate))
        value = FMaxDate;
    return pcSetDate(value);
}

bool TCalGrid::YearUp()
{
    const QDate cur = NQDateTime::toDate(FCurrentDate);
    return pcStepTo(cur.year() + 1, cur.month(), cur.day());
}

bool TCalGrid::YearDown()
{
    const QDate cur = NQDateTime::toDate(FCurrentDate);
    return pcStepTo(cur.year() - 1, cur.month(), cur.day());
}

void TCalGrid::setOnGetMonthInfo(GetMonthInfoFunc AValue)
{
    FOnGetMonthInfo = std::move(AValue);
    // The arrays are cleared first, so a callback that fills only some days leaves the rest unset.
    // With a callback, the arrays are refreshed for the current date but the cell texts wait for
    // the next pcSetDate. Without one, pcSetDate redraws the unchanged month with the cleared
    // texts, and no callback is asked.
    FBoldDaysArray.fill(false);
    FBoldTextArray.fill(QString());
    if (FOnGetMonthInfo)
        FOnGetMonthInfo(FCurrentDate, FBoldDaysArray, FBoldTextArray);
    else
        pcSetDate(FCurrentDate);
    update();
}

void TCalGrid::ResetToDefault()
{
    setOnGetMonthInfo(GetHolidayMonthInfo);
}

void TCalGrid::setWeekNumbers(bool AValue)
{
    // Week numbers are filled only when turned on. Turning them off gives column 0 a width of 0 in
    // the next layout, so it is neither painted nor hit by the mouse.
    FWeekNumbers = AValue;
    if (FWeekNumbers)
        FCells.pcFillWeekNumbers();
    pcSizeCells();
    update();
}

void TCalGrid::setMinDate(TDateTime AValue)
{
    FMinDate = AValue;
    // A minimum above the maximum drags the maximum up to it, so ClampDate never sees the two
    // crossed. The date is moved only when the clamp pushes it forward.
    if (FMaxDate != 0 && AValue > FMaxDate)
        FMaxDate = AValue;
    const TDateTime c = ClampDate();
    if (c > FCurrentDate)
        pcSetDate(c);
}

void TCalGrid::setMaxDate(TDateTime AValue)
{
    FMaxDate = AValue;
    // Mirror of setMinDate: the minimum follows a lower maximum, and the date moves only backward.
    if (FMinDate != 0 && AValue < FMinDate)
        FMinDate = AValue;
    const TDateTime c = ClampDate();
    if (c < FCurrentDate)
        pcSetDate(c);
}

void TCalGrid::setBoldSundays(bool AValue)
{
    FBoldSundays = AValue;
    update();
}

void TCalGrid::setBoldSaturdays(bool AValue)
{
    FBoldSaturdays = AValue;
    update();
}

void TCalGrid::setShowTodayCircle(bool AValue)
{
    FShowTodayCircle = AValue;
    update();
}

void TCalGrid::setCanvasFontFamily(const QString &AFamily)
{
    FCanvasFont.setFamily(AFamily);
    // The pixel size is refitted to the last laid-out row height without laying out again.
    FLayout.pcFitFont(FCanvasFont);
    update();
}

QRect TCalGrid::CellRect(int ACol, int ARow) const
{
    // Each geometry query lays out again first if the widget's size changed since the last layout.
    pcEnsureSized();
    return FLayout.CellRect(ACol, ARow);
}

bool TCalGrid::MouseToCell(const QPoint &APos, int &ACol, int &ARow) const
{
    pcEnsureSized();
    return FLayout.fcCellAt(APos, ACol, ARow);
}

void TCalGrid::resizeEvent(QResizeEvent *)
{
    pcSizeCells();
}

int TCalGrid::ColWidths(int ACol) const
{
    pcEnsureSized();
    return FLayout.ColWidth(ACol);
}

int TCalGrid::RowHeights(int ARow) const
{
    pcEnsureSized();
    return FLayout.RowHeight(ARow);
}

void TCalGrid::pcEnsureSized() const
{
    if (FLayout.SizedFor() != size())
        pcSizeCells();
}

void TCalGrid::pcSizeCells() const
{
    // pcSize also refits FCanvasFont to the new row height, which is why the font is mutable.
    FLayout.pcSize(size(), FWeekNumbers, FCanvasFont);
}

TCalGrid::TCellLook TCalGrid::fcCellLook(int ACol, int ARow) const
{
    const TCalGridCells::TParts parts = FCells.Parts(ACol, ARow);
    const int month = parts.monthOk ? parts.month : 0;
    // Only day cells of the current month get holiday or weekend styling; headers, week numbers
    // and days of the neighbouring months take the trailing colour. A holiday on a Saturday takes
    // the highlight colour, because the holiday test comes first.
    if (ARow > 0 && ACol > 0 && month == NQDateTime::toDate(FCurrentDate).month()) {
        const int day = parts.dayOk ? parts.day : 0;
        const bool holiday = day >= 1 && day <= 31 && FBoldDaysArray[day - 1];
        if (holiday || (ACol == 1 && FBoldSundays))
            return {true, FCalColors.HighlightColor()};
        if (ACol == 7 && FBoldSaturdays)
            return {true, FCalColors.SatuderColor()};
        return {false, FCalColors.TextColor()};
    }
    return {false, FCalColors.TrailingTextColor()};
}

void TCalGrid::paintEvent(QPaintEvent *)
{
    pcEnsureSized();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Columns of width 0, such as the week column when week numbers are off, are skipped.
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c)
            if (FLayout.ColWidth(c) > 0)
                DrawDayCell(painter, c, r, FLayout.CellRect(c, r));
}

void TCalGrid::DrawDayCell(QPainter &APainter, int ACol, int ARow, const QRect &ARect)
{
    const int L = ARect.left();
    const int T = ARect.top();
    // R and B are one past the cell's last pixel.
    const int R = L + ARect.width();
    const int B = T + ARect.height();
    const bool isFixed = ARow == 0 || ACol == 0;
    const QString &cell = FCells.Cell(ACol, ARow);

    APainter.fillRect(ARect, FCalColors.MonthBackColor());

    const TCalGridCells::TParts parts = TCalGridCells::fcParse(cell);
    const int day = parts.dayOk ? parts.day : 0;
    const int month = parts.monthOk ? parts.month : 0;
    const int year = parts.yearOk ? parts.year : 0;
    // A day cell shows only its day number; the month, year and text stay in the cell for
    // selection and tooltips.
    const QString text = isFixed ? cell : QString::number(day);

    const TCellLook look = fcCellLook(ACol, ARow);
    QFont font = FCanvasFont;
    font.setBold(look.bold && !isFixed);
    APainter.setFont(font);
    const QFontMetrics fm(font);
    const int x = L + (R - L - fm.horizontalAdvance(text)) / 2;
    const int y = T + (B - T - fm.height()) / 2 + 1;
    const auto drawText = [&](const QColor &AColor) {
        APainter.save();
        APainter.setClipRect(ARect);
        APainter.setPen(AColor);
        APainter.drawText(QPoint(x, y + fm.ascent()), text);
        APainter.restore();
    };

    bool isDrawn = false;
    if (!isFixed) {
        const QDate current = NQDateTime::toDate(FCurrentDate);
        const bool isSelected = ACol == FCol && ARow == FRow;
        const bool isCurrent =
            day == current.day() && month == current.month() && year == current.year();
        // With focus, the selected cell gets a filled ellipse. Without focus, the cell of the
        // current date gets an outline instead, so the choice still shows.
        if (FHasFocus && isSelected) {
            APainter.setPen(FCalColors.TitleBackColor());
            APainter.setBrush(FCalColors.TitleBackColor());
            APainter.drawEllipse(QRect(L + 1, T + 2, R - L - 3, B - T - 4));
            drawText(FCalColors.TitleTextColor());
            isDrawn = true;
        } else if (!FHasFocus && isCurrent) {
            APainter.setPen(FCalColors.TitleBackColor());
            APainter.setBrush(Qt::NoBrush);
            APainter.drawEllipse(QRect(L + 1, T + 1, R - L - 3, B - T - 2));
            drawText(FCalColors.TextColor());
            isDrawn = true;
        }
    }

    // The today circle is drawn after any ellipse and its text but before the plain text of other
    // cells, so it lies over the number only on a highlighted cell. The rect passed is one pixel
    // wider and taller than ARect.
    if (FShowTodayCircle && !isFixed && day == today && month == tomonth && year == toyear)
        pcDrawTodayCircle(APainter, QRect(QPoint(L, T), QPoint(R, B)));

    // Header text uses the title colour. Row 0 gets a line along its bottom and the week column a
    // line along its right edge.
    if (isFixed) {
        drawText(FCalColors.TitleBackColor());
        APainter.setPen(FCalColors.TextColor());
        if (ARow == 0)
            APainter.drawLine(L, B - 1, R, B - 1);
        else
            APainter.drawLine(R - 1, B + 1, R - 1, T - 1);
    } else if (!isDrawn) {
        drawText(look.color);
    }
}

// Two open strokes that together look like a circle drawn by hand.
void TCalGrid::pcDrawTodayCircle(QPainter &APainter, const QRect &ARect)
{
    const int L = ARect.left();
    const int T = ARect.top();
    const int R = ARect.right();
    const int B = ARect.bottom();
    // Example: the default 12 px font gives a 3 px pen.
    const int penWidth = std::max(2, FCanvasFont.pixelSize() / 4);
    // Saving and restoring keeps the caller's pen and brush for the cells painted next.
    APainter.save();
    APainter.setBrush(Qt::NoBrush);
    APainter.setPen(QPen(FCalColors.CircleColor(), penWidth));
    pcDrawArc(APainter, L + 4, T, R - 2, B - 1, QPoint(L, T + 5), QPoint(R - 5, B));
    // The second box reaches 20 px left of the cell and 1 px below it; neither stroke is clipped
    // to the cell.
    pcDrawArc(APainter, L - 20, T, R - 2, B + 1, QPoint(R, B), QPoint(L + 4, T));
    APainter.restore();
}

void TCalGrid::keyPressEvent(QKeyEvent *AEvent)
{
    // FDontFire stays true for the whole key, including the Click calls inside it, and is restored
    // at the end.
    const bool oldDontFire = FDontFire;
    FDontFire = true;
    // The keypad flag is dropped so keypad keys act like the main ones; ctrlOnly needs Ctrl with
    // no other modifier.
    const Qt::KeyboardModifiers mods = AEvent->modifiers() & ~Qt::KeypadModifier;
    const bool ctrlOnly = mods == Qt::ControlModifier;
    const TDateTime day = NQDateTime::wholeDay(FCurrentDate);
    switch (AEvent->key()) {
    case Qt::Key_Space:
        // Ctrl+Space jumps to today from the now source, without the time of day. A plain Space is
        // swallowed by pcDefaultKey.
        if (ctrlOnly)
            pcSetDate(NQDateTime::wholeDay(NQDateTime::now()));
        pcDefaultKey(AEvent);
        break;
    case Qt::Key_PageUp:
        ctrlOnly ? YearDown() : MonthDown();
        break;
    case Qt::Key_PageDown:
        ctrlOnly ? YearUp() : MonthUp();
        break;
    case Qt::Key_Left:
        // Left on Sunday has no cell to its left in the row, so it steps to the day before, the
        // Saturday of the week above. Right on Saturday works the same way forward.
        if (FCol == 1)
            pcSetDate(day - 1);
        else
            pcDefaultKey(AEvent);
        break;
    case Qt::Key_Right:
        if (FCol == 7)
            pcSetDate(day + 1);
        else
            pcDefaultKey(AEvent);
        break;
    case Qt::Key_Up:
        // Up and Down move by a week. pcSetDate redraws the other month when one is crossed, and
        // SelectDay applies the limits.
        pcSetDate(day - 7);
        break;
    case Qt::Key_Down:
        pcSetDate(day + 7);
        break;
    default:
        pcDefaultKey(AEvent);
        break;
    }
    FDontFire = oldDontFire;
}

// What a plain grid does with a key: move the selection along the row.
void TCalGrid::pcDefaultKey(QKeyEvent *AEvent)
{
    // Click after the move can change the month when the new cell belongs to a neighbouring month.
    // Keys not handled here go to QWidget's handler.
    int col = FCol;
    switch (AEvent->key()) {
    case Qt::Key_Left:
        col = std::max(1, FCol - 1);
        break;
    case Qt::Key_Right:
        col = std::min(7, FCol + 1);
        break;
    case Qt::Key_Home:
        col = 1;
        break;
    case Qt::Key_End:
        col = 7;
        break;
    case Qt::Key_Space:
        return;
    default:
        QWidget::keyPressEvent(AEvent);
        return;
    }
    if (col != FCol) {
        pcSelectCell(col, FRow);
        Click();
    }
}

void TCalGrid::keyReleaseEvent(QKeyEvent *AEvent)
{
    const bool isEnter = AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter;
    // The action runs on release, not on press, and skips auto-repeat, so holding Enter raises
    // OnDblClick once.
    if (isEnter && (AEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        !AEvent->isAutoRepeat()) {
        emit OnDblClick(this);
        return;
    }
    QWidget::keyReleaseEvent(AEvent);
}

void TCalGrid::mousePressEvent(QMouseEvent *AEvent)
{
    // Only the left button selects. Header cells, week-number cells and points outside every cell
    // are ignored.
    if (AEvent->button() != Qt::LeftButton)
        return;
    int col, row;
    if (!MouseToCell(AEvent->position().toPoint(), col, row) || col == 0 || row == 0)
        return;
    pcSelectCell(col, row);
    Click();
}

void TCalGrid::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    // OnDblClick is emitted even when the press part ignored the click, for example on a header
    // cell.
    mousePressEvent(AEvent);
    emit OnDblClick(this);
}

void TCalGrid::mouseMoveEvent(QMouseEvent *AEvent)
{
    int col = -1, row = -1;
    if (!MouseToCell(AEvent->position().toPoint(), col, row))
        return;
    // The tooltip is the text after the cell's first eight characters, so day cells show their day
    // text and short header names give an empty tooltip. Moving to another cell hides any tooltip
    // still open, so the old text does not linger.
    setToolTip(FCells.Parts(col, row).text);
    if (col != LastCol || row != LastRow) {
        QToolTip::hideText();
        LastCol = col;
        LastRow = row;
    }
}

void TCalGrid::wheelEvent(QWheelEvent *AEvent)
{
    const int delta = AEvent->angleDelta().y();
    // The event is accepted even with no vertical delta, so it does not reach the parent. Turning
    // the wheel toward the user (negative delta) steps forward like PageDown. The posted event
    // runs later from the event loop, which owns and deletes it.
    AEvent->accept();
    if (delta == 0)
        return;
    // Handled as a typed key, with the modifiers held now: Ctrl steps by a year.
    const int key = delta < 0 ? Qt::Key_PageDown : Qt::Key_PageUp;
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, AEvent->modifiers()));
}

void TCalGrid::focusInEvent(QFocusEvent *AEvent)
{
    // FHasFocus decides, in DrawDayCell, between the filled ellipse on the selection and the
    // outline on the current date.
    FHasFocus = true;
    update();
    QWidget::focusInEvent(AEvent);
}

void TCalGrid::focusOutEvent(QFocusEvent *AEvent)
{
    FHasFocus = false;
    update();
    QWidget::focusOutEvent(AEvent);
}
