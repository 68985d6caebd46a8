#pragma once

#include "MonthInfo.h"

#include <QString>

#include <array>

// The texts of the day grid's cells. Row 0 holds the weekday names, column 0 the week numbers;
// each day cell holds "%2d%2d%4d%s": day, month, year and the day's text, read back by position.
class TCalGridCells
{
public:
    static constexpr int ColCount = 8;
    static constexpr int RowCount = 7;
    static constexpr int DayCellCount = 42;

    // A day cell taken apart; a part that is not a number is 0 and not ok.
    struct TParts
    {
        int day = 0;
        bool dayOk = false;
        int month = 0;
        bool monthOk = false;
        int year = 0;
        bool yearOk = false;
        QString text;
    };

    static TParts fcParse(const QString &ACell);
    static QString fcFormat(int ADay, int AMonth, int AYear, const QString &AText);
    // 31 for a month that does not exist, so that a day is never cut to nothing.
    static int fcDaysInMonth(int AYear, int AMonth);

    const QString &Cell(int ACol, int ARow) const { return FCells[ARow][ACol]; }
    TParts Parts(int ACol, int ARow) const { return fcParse(Cell(ACol, ARow)); }
    void SetCell(int ACol, int ARow, const QString &AText) { FCells[ARow][ACol] = AText; }

    // Lays out (AYear, AMonth) from Sunday on, with days of the months around it in grey.
    void pcFillMonth(int AYear, int AMonth, const TBoldTextArray &ATexts);
    // Column 0: the ISO week number of each row's Monday (0 when that cell cannot be read).
    void pcFillWeekNumbers();
    // The first day cell, in reading order, showing ADay of AMonth (an unreadable part counts
    // as 1 here).
    bool fcFindDay(int ADay, int AMonth, int &ACol, int &ARow) const;

private:
    std::array<std::array<QString, ColCount>, RowCount> FCells;
};
