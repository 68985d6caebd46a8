#include "TCalGrid.h"

#include "NQArc.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int cMaxFontHeight = 48;
constexpr int cMinFontHeight = 15;
const QDate cFirstSunday(1978, 10, 15); // any Sunday: the header reads its week

struct TCellParts
{
    int day = 0;
    bool dayOk = false;
    int month = 0;
    bool monthOk = false;
    int year = 0;
    bool yearOk = false;
    QString text;
};

TCellParts fcParseCell(const QString &ACell)
{
    TCellParts parts;
    parts.day = ACell.mid(0, 2).trimmed().toInt(&parts.dayOk);
    parts.month = ACell.mid(2, 2).trimmed().toInt(&parts.monthOk);
    parts.year = ACell.mid(4, 4).trimmed().toInt(&parts.yearOk);
    parts.text = ACell.mid(8);
    return parts;
}

QString fcCellString(int ADay, int AMonth, int AYear, const QString &AText)
{
    return QString::asprintf("%2d%2d%4d", ADay, AMonth, AYear) + AText;
}

int fcDaysInMonth(int AYear, int AMonth)
{
    const QDate first(AYear, AMonth, 1);
    return first.isValid() ? first.daysInMonth() : 31;
}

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

    const QLocale locale;
    for (int c = 1; c <= 7; ++c)
        FCells[0][c] =
            locale.dayName(cFirstSunday.addDays(c - 1).dayOfWeek(), QLocale::ShortFormat);

    // Today is taken once: the circle stays on the day the grid was made.
    const QDate now = NQDateTime::currentDateTime().date();
    today = std::uint16_t(now.day());
    tomonth = std::uint16_t(now.month());
    toyear = std::uint16_t(now.year());

    resize(198, 120);
    pcSetDate(NQDateTime::fromDate(QDate(1000, 1, 1)));
    ResetToDefault();
}

void TCalGrid::setDate(TDateTime AValue)
{
    pcSetDate(AValue);
}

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
    if (FOnGetMonthInfo && (oy != cur.year() || om != cur.month()))
        FOnGetMonthInfo(FCurrentDate, FBoldDaysArray, FBoldTextArray);

    pcFillCells(cur.year(), cur.month());
    if (FWeekNumbers)
        pcFillWeekNumbers();
    SelectDay(cur.day());

    const bool oldDontFire = FDontFire;
    FDontFire = true;
    Click();
    FDontFire = oldDontFire;
    update();
    return true;
}

void TCalGrid::pcFillCells(int AYear, int AMonth)
{
    const int n = fcDaysInMonth(AYear, AMonth);
    const int py = AMonth == 1 ? AYear - 1 : AYear;
    const int pm = AMonth == 1 ? 12 : AMonth - 1;
    const int ny = AMonth == 12 ? AYear + 1 : AYear;
    const int nm = AMonth == 12 ? 1 : AMonth + 1;
    const int p = fcDaysInMonth(py, pm);

    // Weekday of the 1st, 1 = Sunday to 7 = Saturday.
    const int w = QDate(AYear, AMonth, 1).dayOfWeek() % 7 + 1;
    int k = w - 2;
    if (k == 0)
        k = 7;
    if (k < 0)
        k = 6;

    for (int i = 0; i < DayCellCount; ++i) {
        QString &cell = FCells[i / 7 + 1][i % 7 + 1];
        if (i > k && i <= k + n)
            cell = fcCellString(i - k, AMonth, AYear, FBoldTextArray[i - k - 1]);
        else if (i > k + n)
            cell = fcCellString(i - k - n, nm, ny, QString());
        else
            cell = fcCellString(p - k + i, pm, py, QString());
    }
}

void TCalGrid::pcFillWeekNumbers()
{
    for (int r = 1; r < RowCount; ++r) {
        const TCellParts parts = fcParseCell(FCells[r][2]);
        const QDate monday(parts.year, parts.month, parts.day);
        FCells[r][0] = QString::number(monday.isValid() ? monday.weekNumber() : 0);
    }
}

void TCalGrid::SelectDay(int ADay)
{
    QDate cur = NQDateTime::toDate(FCurrentDate);
    int y = cur.isValid() ? cur.year() : 1;
    int m = cur.isValid() ? cur.month() : 1;
    int day = std::clamp(ADay, 1, fcDaysInMonth(y, m));
    FCurrentDate = NQDateTime::fromDate(QDate(y, m, day));

    const TDateTime c = ClampDate();
    if (c != FCurrentDate) {
        FCurrentDate = c;
        cur = NQDateTime::toDate(c);
        y = cur.year();
        m = cur.month();
        day = cur.day();
    }

    for (int i = 0; i < DayCellCount; ++i) {
        const int col = i % 7 + 1;
        const int row = i / 7 + 1;
        const TCellParts parts = fcParseCell(FCells[row][col]);
        const int cellDay = parts.dayOk ? parts.day : 1;
        const int cellMonth = parts.monthOk ? parts.month : 1;
        if (cellDay == day && cellMonth == m) {
            pcSelectCell(col, row);
            break;
        }
    }
}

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
    if (ACol == FCol && ARow == FRow)
        return;
    FCol = ACol;
    FRow = ARow;
    update();
}

void TCalGrid::Click()
{
    const TCellParts cell = fcParseCell(FCells[FRow][FCol]);
    if (!cell.dayOk || !cell.monthOk)
        return;
    FComment = cell.text;

    const int cur = NQDateTime::toDate(FCurrentDate).month();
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

    const TCellParts selected = fcParseCell(FCells[FRow][FCol]);
    FComment = selected.text;
    const bool holiday =
        selected.day >= 1 && selected.day <= 31 && FBoldDaysArray[selected.day - 1];
    FIsBold = holiday || (FCol == 1 && FBoldSundays);
    emit OnClick(this);
}

bool TCalGrid::pcStepTo(int AYear, int AMonth, int ADay)
{
    if (AYear < 1 || AYear > 9999)
        return false;
    const QDate date(AYear, AMonth, std::min(ADay, fcDaysInMonth(AYear, AMonth)));
    return pcSetDate(NQDateTime::fromDate(date));
}

bool TCalGrid::MonthDown()
{
    const QDate cur = NQDateTime::toDate(FCurrentDate);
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
    FWeekNumbers = AValue;
    if (FWeekNumbers)
        pcFillWeekNumbers();
    pcSizeCells();
    update();
}

void TCalGrid::setMinDate(TDateTime AValue)
{
    FMinDate = AValue;
    if (FMaxDate != 0 && AValue > FMaxDate)
        FMaxDate = AValue;
    const TDateTime c = ClampDate();
    if (c > FCurrentDate)
        pcSetDate(c);
}

void TCalGrid::setMaxDate(TDateTime AValue)
{
    FMaxDate = AValue;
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
    pcFitFont();
    update();
}

QRect TCalGrid::CellRect(int ACol, int ARow) const
{
    pcEnsureSized();
    int x = 0;
    for (int c = 0; c < ACol; ++c)
        x += FColWidths[c];
    int y = 0;
    for (int r = 0; r < ARow; ++r)
        y += FRowHeights[r];
    return QRect(x, y, FColWidths[ACol], FRowHeights[ARow]);
}

bool TCalGrid::MouseToCell(const QPoint &APos, int &ACol, int &ARow) const
{
    pcEnsureSized();
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c)
            if (FColWidths[c] > 0 && CellRect(c, r).contains(APos)) {
                ACol = c;
                ARow = r;
                return true;
            }
    return false;
}

void TCalGrid::resizeEvent(QResizeEvent *)
{
    pcSizeCells();
}

int TCalGrid::ColWidths(int ACol) const
{
    pcEnsureSized();
    return FColWidths[ACol];
}

int TCalGrid::RowHeights(int ARow) const
{
    pcEnsureSized();
    return FRowHeights[ARow];
}

void TCalGrid::pcEnsureSized() const
{
    if (FSizedFor != size())
        pcSizeCells();
}

void TCalGrid::pcSizeCells() const
{
    FSizedFor = size();
    const int cw = width();
    const int ch = height();
    if (FWeekNumbers) {
        for (int c = 1; c < ColCount; ++c)
            FColWidths[c] = cw / 8;
        FColWidths[0] = cw - 7 * (cw / 8);
    } else {
        FColWidths[0] = 0;
        for (int c = 1; c < ColCount - 1; ++c)
            FColWidths[c] = cw / 7;
        FColWidths[7] = cw - 6 * (cw / 7);
    }
    for (int r = 1; r < RowCount; ++r)
        FRowHeights[r] = ch / 7;
    FRowHeights[0] = ch - 6 * (ch / 7);
    pcFitFont();
}

void TCalGrid::pcFitFont() const
{
    const int rowHeight = FRowHeights[1];
    int h = QFontMetrics(FCanvasFont).height();
    // The pixel size only ever moves one way, so both loops end.
    if (h < rowHeight) {
        while (h < rowHeight - 6 && h < cMaxFontHeight) {
            FCanvasFont.setPixelSize(FCanvasFont.pixelSize() + 1);
            h = QFontMetrics(FCanvasFont).height();
        }
    } else {
        while (h > rowHeight - 1 && h > cMinFontHeight && FCanvasFont.pixelSize() > 1) {
            FCanvasFont.setPixelSize(FCanvasFont.pixelSize() - 1);
            h = QFontMetrics(FCanvasFont).height();
        }
    }
}

TCalGrid::TCellLook TCalGrid::fcCellLook(int ACol, int ARow) const
{
    const TCellParts parts = fcParseCell(FCells[ARow][ACol]);
    const int month = parts.monthOk ? parts.month : 0;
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
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c)
            if (FColWidths[c] > 0)
                DrawDayCell(painter, c, r, CellRect(c, r));
}

void TCalGrid::DrawDayCell(QPainter &APainter, int ACol, int ARow, const QRect &ARect)
{
    const int L = ARect.left();
    const int T = ARect.top();
    const int R = L + ARect.width();
    const int B = T + ARect.height();
    const bool isFixed = ARow == 0 || ACol == 0;
    const QString &cell = FCells[ARow][ACol];

    APainter.fillRect(ARect, FCalColors.MonthBackColor());

    const TCellParts parts = fcParseCell(cell);
    const int day = parts.dayOk ? parts.day : 0;
    const int month = parts.monthOk ? parts.month : 0;
    const int year = parts.yearOk ? parts.year : 0;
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

    if (FShowTodayCircle && !isFixed && day == today && month == tomonth && year == toyear)
        pcDrawTodayCircle(APainter, QRect(QPoint(L, T), QPoint(R, B)));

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
    const int penWidth = std::max(2, FCanvasFont.pixelSize() / 4);
    APainter.save();
    APainter.setBrush(Qt::NoBrush);
    APainter.setPen(QPen(FCalColors.CircleColor(), penWidth));
    pcDrawArc(APainter, L + 4, T, R - 2, B - 1, QPoint(L, T + 5), QPoint(R - 5, B));
    pcDrawArc(APainter, L - 20, T, R - 2, B + 1, QPoint(R, B), QPoint(L + 4, T));
    APainter.restore();
}

void TCalGrid::keyPressEvent(QKeyEvent *AEvent)
{
    const bool oldDontFire = FDontFire;
    FDontFire = true;
    const Qt::KeyboardModifiers mods = AEvent->modifiers() & ~Qt::KeypadModifier;
    const bool ctrlOnly = mods == Qt::ControlModifier;
    const TDateTime day = NQDateTime::wholeDay(FCurrentDate);
    switch (AEvent->key()) {
    case Qt::Key_Space:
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
    if (isEnter && (AEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        !AEvent->isAutoRepeat()) {
        emit OnDblClick(this);
        return;
    }
    QWidget::keyReleaseEvent(AEvent);
}

void TCalGrid::mousePressEvent(QMouseEvent *AEvent)
{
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
    mousePressEvent(AEvent);
    emit OnDblClick(this);
}

void TCalGrid::mouseMoveEvent(QMouseEvent *AEvent)
{
    int col = -1, row = -1;
    if (!MouseToCell(AEvent->position().toPoint(), col, row))
        return;
    setToolTip(fcParseCell(FCells[row][col]).text);
    if (col != LastCol || row != LastRow) {
        QToolTip::hideText();
        LastCol = col;
        LastRow = row;
    }
}

void TCalGrid::wheelEvent(QWheelEvent *AEvent)
{
    const int delta = AEvent->angleDelta().y();
    AEvent->accept();
    if (delta == 0)
        return;
    // Handled as a typed key, with the modifiers held now: Ctrl steps by a year.
    const int key = delta < 0 ? Qt::Key_PageDown : Qt::Key_PageUp;
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, AEvent->modifiers()));
}

void TCalGrid::focusInEvent(QFocusEvent *AEvent)
{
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
