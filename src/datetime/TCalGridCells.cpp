/*
 * Builds and reads the fixed-width texts of the 8 by 7 day grid. pcFillMonth writes the 42 day
 * cells through fcFormat, while pcFillWeekNumbers and fcFindDay read them back through Parts and
 * fcParse, so the format and the parser must keep the same widths.
 */
#include "TCalGridCells.h"

#include <QDate>

TCalGridCells::TParts TCalGridCells::fcParse(const QString &ACell)
{
    TParts parts;
    // Fields sit at fixed positions: fcFormat(5, 3, 2024, t) gives " 5 32024" followed by t, which
    // is read back as 5, 3, 2024 and t.
    parts.day = ACell.mid(0, 2).trimmed().toInt(&parts.dayOk);
    parts.month = ACell.mid(2, 2).trimmed().toInt(&parts.monthOk);
    parts.year = ACell.mid(4, 4).trimmed().toInt(&parts.yearOk);
    parts.text = ACell.mid(8);
    return parts;
}

QString TCalGridCells::fcFormat(int ADay, int AMonth, int AYear, const QString &AText)
{
    return QString::asprintf("%2d%2d%4d", ADay, AMonth, AYear) + AText;
}

int TCalGridCells::fcDaysInMonth(int AYear, int AMonth)
{
    const QDate first(AYear, AMonth, 1);
    return first.isValid() ? first.daysInMonth() : 31;
}

void TCalGridCells::pcFillMonth(int AYear, int AMonth, const TBoldTextArray &ATexts)
{
    const int n = fcDaysInMonth(AYear, AMonth);
    const int py = AMonth == 1 ? AYear - 1 : AYear;
    const int pm = AMonth == 1 ? 12 : AMonth - 1;
    const int ny = AMonth == 12 ? AYear + 1 : AYear;
    const int nm = AMonth == 12 ? 1 : AMonth + 1;
    const int p = fcDaysInMonth(py, pm);

    // Weekday of the 1st, 1 = Sunday to 7 = Saturday. A month starting on Sunday or Monday
    // still shows a whole week of the month before.
    const int w = QDate(AYear, AMonth, 1).dayOfWeek() % 7 + 1;
    int k = w - 2;
    if (k == 0)
        k = 7;
    if (k < 0)
        k = 6;

    for (int i = 0; i < DayCellCount; ++i) {
        QString &cell = FCells[i / 7 + 1][i % 7 + 1];
        if (i > k && i <= k + n)
            cell = fcFormat(i - k, AMonth, AYear, ATexts[i - k - 1]);
        else if (i > k + n)
            cell = fcFormat(i - k - n, nm, ny, QString());
        else
            cell = fcFormat(p - k + i, pm, py, QString());
    }
}

void TCalGridCells::pcFillWeekNumbers()
{
    for (int r = 1; r < RowCount; ++r) {
        // Column 2 is Monday, so each row's ISO week is read from it.
        const TParts parts = Parts(2, r);
        const QDate monday(parts.year, parts.month, parts.day);
        FCells[r][0] = QString::number(monday.isValid() ? monday.weekNumber() : 0);
    }
}

bool TCalGridCells::fcFindDay(int ADay, int AMonth, int &ACol, int &ARow) const
{
    for (int i = 0; i < DayCellCount; ++i) {
        const int col = i % 7 + 1;
        const int row = i / 7 + 1;
        const TParts parts = Parts(col, row);
        const int cellDay = parts.dayOk ? parts.day : 1;
        const int cellMonth = parts.monthOk ? parts.month : 1;
        if (cellDay == ADay && cellMonth == AMonth) {
            ACol = col;
            ARow = row;
            return true;
        }
    }
    return false;
}
