#pragma once

#include "NQLog.h"

#include <QIcon>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <QtGlobal>

class QLineEdit;
class QToolButton;
class TLogListModel;
class TLogSortModel;
class TLogTreeView;
class TfrmLog;

// The one log window, created hidden on first use.
TfrmLog *GetLogForm();

// The log window. Entries are kept in the order they were added (the view may sort them).
class TfrmLog : public QWidget
{
    Q_OBJECT
public:
    // The list's columns.
    enum
    {
        colType,
        colContent,
        colErrorCode,
        colTime,
        colCount
    };

    explicit TfrmLog(QWidget *AParent = nullptr);
    ~TfrmLog() override;

    // Shows the type's message box (if any), then lists the entry while listing is on.
    bool AddLog(TNQLogType AType, qint32 ACode, const QString &AText);
    void AddLogNode(TNQLogType AType, const QString &AText, qint32 ACode);

    int EntryCount() const;
    const TLogInfo &Entry(int AIndex) const;
    void ClearEntries();

    // Index (in adding order) of the list's focused entry, -1 when there is none.
    int FocusedEntry() const;
    // Focuses the newest entry and brings it into view.
    void pcFocusLastEntry();

    // The list's handlers; the model, the sorter and the header call them.
    QString vstLogGetText(const TLogInfo &AInfo, int AColumn) const;
    QString vstLogGetHint(const TLogInfo &AInfo, int AColumn) const;
    QIcon vstLogGetImageIndexEx(const TLogInfo &AInfo, int AColumn) const;
    QColor vstLogBeforeCellPaint(const TLogInfo &AInfo) const;
    int vstLogCompareNodes(const TLogInfo &AInfo1, const TLogInfo &AInfo2, int AColumn) const;
    void vstLogHeaderClick(int AColumn, Qt::MouseButton AButton);
    void vstLogChange();

    // Sorting state of the list: column (-1 = none) and direction.
    int SortColumn() const { return FnSortColumn; }
    Qt::SortOrder SortDirection() const { return FSortDirection; }

    // The text, caption and icon of the box a type shows; false for the silent types.
    static bool fcMessageBoxFor(TNQLogType AType, qint32 ACode, const QString &AText,
                                QString &AstrText, QString &AstrCaption, QMessageBox::Icon &AIcon);

    QWidget *Panel1 = nullptr;
    QToolButton *btnPlay = nullptr;
    QToolButton *btnPause = nullptr;
    QLineEdit *edtLine = nullptr;
    TLogTreeView *vstLog = nullptr;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void pcCreatePanel();
    void pcCreateList();
    void pcShowMessageBox(TNQLogType AType, qint32 ACode, const QString &AText);
    qint64 fcLineLimit() const;

    TLogListModel *FModel = nullptr;
    TLogSortModel *FSorter = nullptr;
    QList<QIcon> imlMain1;
    QList<QIcon> imlMain2;
    int FnSortColumn = -1;
    Qt::SortOrder FSortDirection = Qt::AscendingOrder;
    int FnHeaderPressSection = -2; // section under a header press outside any column
};
