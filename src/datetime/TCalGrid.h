#pragma once

#include "MonthInfo.h"
#include "TCalGridCells.h"
#include "TCalGridLayout.h"
#include "TDateTime.h"
#include "TMonthCalColors.h"

#include <QFont>
#include <QWidget>

#include <cstdint>

// One month as six weeks of seven days (Sunday first) under a weekday header, with an ISO
// week-number column. Each day cell holds "%2d%2d%4d%s": day, month, year and the day's text.
class TCalGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ColCount = TCalGridCells::ColCount;
    static constexpr int RowCount = TCalGridCells::RowCount;

    // How a cell's number is drawn.
    struct TCellLook
    {
        bool bold;
        QColor color;
    };

    explicit TCalGrid(QWidget *AOwner = nullptr);

    TDateTime Date() const { return FCurrentDate; }
    void setDate(TDateTime AValue);
    QString Comment() const { return FComment; }
    bool IsBold() const { return FIsBold; }

    GetMonthInfoFunc OnGetMonthInfo() const { return FOnGetMonthInfo; }
    void setOnGetMonthInfo(GetMonthInfoFunc AValue);
    TMonthCalColors &CalColors() { return FCalColors; }

    bool WeekNumbers() const { return FWeekNumbers; }
    void setWeekNumbers(bool AValue);
    TDateTime MinDate() const { return FMinDate; }
    void setMinDate(TDateTime AValue);
    TDateTime MaxDate() const { return FMaxDate; }
    void setMaxDate(TDateTime AValue);
    bool BoldSundays() const { return FBoldSundays; }
    void setBoldSundays(bool AValue);
    bool BoldSaturdays() const { return FBoldSaturdays; }
    void setBoldSaturdays(bool AValue);
    bool DontFire() const { return FDontFire; }
    void setDontFire(bool AValue) { FDontFire = AValue; }
    bool ShowTodayCircle() const { return FShowTodayCircle; }
    void setShowTodayCircle(bool AValue);

    void ResetToDefault();
    // Each returns false when the step is refused (a year outside 1 to 9999).
    bool MonthDown();
    bool MonthUp();
    bool YearUp();
    bool YearDown();

    // The grid itself, for the panel and for inspection.
    QString Cells(int ACol, int ARow) const { return FCells.Cell(ACol, ARow); }
    int Col() const { return FCol; }
    int Row() const { return FRow; }
    int ColWidths(int ACol) const;
    int RowHeights(int ARow) const;
    QRect CellRect(int ACol, int ARow) const;
    bool MouseToCell(const QPoint &APos, int &ACol, int &ARow) const;
    TCellLook fcCellLook(int ACol, int ARow) const;
    const QFont &CanvasFont() const { return FCanvasFont; }
    void setCanvasFontFamily(const QString &AFamily);
    QDate Today() const { return QDate(toyear, tomonth, today); }

    void SelectDay(int ADay);
    TDateTime ClampDate() const;

signals:
    // After every date change and every selection of a day.
    void OnClick(QObject *Sender);
    // A double click or Enter; the owner panel raises it as its own OnDblClick, the grid
    // being the sender.
    void OnDblClick(QObject *Sender);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void keyReleaseEvent(QKeyEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    bool pcSetDate(TDateTime AValue);
    bool pcStepTo(int AYear, int AMonth, int ADay);
    void Click();
    void pcSizeCells() const;
    void pcEnsureSized() const;
    void pcSelectCell(int ACol, int ARow);
    void pcDefaultKey(QKeyEvent *AEvent);
    void DrawDayCell(QPainter &APainter, int ACol, int ARow, const QRect &ARect);
    void pcDrawTodayCircle(QPainter &APainter, const QRect &ARect);

    bool FDontFire = false;
    TBoldTextArray FBoldTextArray;
    TBoldDaysArray FBoldDaysArray{};
    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
    TDateTime FCurrentDate = 0;
    TDateTime FOldDate = 0;
    GetMonthInfoFunc FOnGetMonthInfo;
    int LastCol = -1;
    int LastRow = -1;
    std::uint16_t today = 0;
    std::uint16_t tomonth = 0;
    std::uint16_t toyear = 0;
    QString FComment;
    bool FWeekNumbers = true;
    TMonthCalColors FCalColors;
    bool FBoldSundays = true;
    bool FBoldSaturdays = true;
    bool FHasFocus = false;
    bool FShowTodayCircle = true;
    bool FIsBold = false;

    TCalGridCells FCells;
    // A hidden widget gets no resize events, so the layout is checked against size() lazily.
    mutable TCalGridLayout FLayout;
    int FCol = 1;
    int FRow = 1;
    mutable QFont FCanvasFont;
};
