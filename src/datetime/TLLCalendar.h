#pragma once

#include "TCalGrid.h"
#include "TMonthCalColors.h"
#include "MonthInfo.h"
#include "TDateTime.h"

#include <QWidget>

#include <memory>

class QLabel;
class QMenu;
class QToolButton;
class TWheelEdit;

// Month calendar panel: title band with month name, editable year and month buttons, the day
// grid, a comment line naming the selected day's holiday and a today line.
class TLLCalendar : public QWidget
{
    Q_OBJECT

public:
    explicit TLLCalendar(QWidget *AParent = nullptr);

    // Always a whole day. Writing raises OnClick twice (first with DontClose() true).
    TDateTime Date() const;
    void setDate(TDateTime AValue);
    TDateTime MinDate() const;
    void setMinDate(TDateTime AValue);
    TDateTime MaxDate() const;
    void setMaxDate(TDateTime AValue);

    TMonthCalColors &CalColors() { return *FCalColors; }
    void setCalColors(const TMonthCalColors &AValue);

    bool WeekNumbers() const { return FWeekNumbers; }
    void setWeekNumbers(bool AValue);
    bool ShowToday() const { return FShowToday; }
    void setShowToday(bool AValue);
    bool ShowTodayCircle() const { return FShowTodayCircle; }
    void setShowTodayCircle(bool AValue);
    bool BoldSundays() const;
    void setBoldSundays(bool AValue);
    bool BoldSatuderDays() const;
    void setBoldSatuderDays(bool AValue);
    QString TodayString() const { return FTodayString; }
    void setTodayString(const QString &AValue);
    bool MultiSelect() const { return FMultiSelect; }
    void setMultiSelect(bool AValue);
    GetMonthInfoFunc OnGetMonthInfo() const { return FOnGetMonthInfo; }
    void setOnGetMonthInfo(GetMonthInfoFunc AValue);

    QString Comment() const;
    bool IsBold() const;
    // True while OnClick reports a change that was not a click on a day.
    bool DontClose() const { return FDontClose; }
    void ResetToDefault();
    void UpdateTitle();
    void GoToday();

    TCalGrid *Grid() const { return FGrid; }
    QMenu *MonthPopup() const { return FMonthPopup; }
    TWheelEdit *YearEdit() const { return FYear; }

signals:
    void OnClick(QObject *Sender);
    // Sender is the day grid: a double click on it or Enter released there.
    void OnDblClick(QObject *Sender);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void pcCreateParts();
    void pcLayout();
    void pcApplyColors();
    void pcUpdateTodayLine();
    void pcRaiseClick(bool AisDontClose);
    void pcGridClick();
    void pcMonthPicked(int AMonth);
    void pcYearStep(bool AisUp);
    void pcYearEditEnter();
    void pcYearEditLeave();
    void pcResetYearText();
    bool pcYearEditKey(QKeyEvent *AEvent, bool AisPress);

    bool FDontClose = false;
    bool FMultiSelect = false;
    TCalGrid *FGrid = nullptr;
    QLabel *FLabelToday = nullptr;
    QLabel *FLabelCircle = nullptr;
    QLabel *FLabelComment = nullptr;
    QLabel *FLabelMonth = nullptr;
    TWheelEdit *FYear = nullptr;
    QToolButton *FUp = nullptr;
    QToolButton *FDown = nullptr;
    QToolButton *FPrev = nullptr;
    QToolButton *FNext = nullptr;
    GetMonthInfoFunc FOnGetMonthInfo;
    std::unique_ptr<TMonthCalColors> FCalColors;
    QMenu *FMonthPopup = nullptr;
    bool FWeekNumbers = true;
    QString FTodayString;
    bool FShowTodayCircle = true;
    bool FShowToday = true;
    bool FisYearEditing = false;
};
