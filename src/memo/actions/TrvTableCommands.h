#pragma once

#include "TNQMemoDocumentFile.h"

#include <QColor>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextLength>

#include <functional>

class QTextTable;
class QTextTableCell;

// The table commands of "표(&T)" on a cursor of the document, each one undo step. ACursor
// stands for the editor's caret and selection: it comes in as the editor has it and goes
// out where the caret belongs after the command.
class TrvTableCommands
{
public:
    // The rectangle of cells a command works on: the selected cells, or the caret's cell.
    struct TCellRange
    {
        int nRow = 0, nColumn = 0, nRows = 0, nColumns = 0;
    };
    static QTextTable *fcTable(const QTextCursor &ACursor);
    static bool fcRange(const QTextCursor &ACursor, TCellRange &ARange);
    // Visits each cell that overlaps the range once, merged cells included.
    static void pcForEachCell(QTextTable *ATable, const TCellRange &ARange,
                              const std::function<void(QTextTableCell &)> &AVisit);

    // What the insert dialog and the properties dialog set. Widths and sizes in pixels.
    struct TTableSettings
    {
        int nRows = 3;
        int nColumns = 3;
        QTextLength::Type WidthType = QTextLength::PercentageLength;
        double dWidth = 100; // percent or pixels, by WidthType; unused for VariableLength
        double dBorder = 1;  // 0: no lines (the grid may show them on screen)
        QColor BorderColor = Qt::black;
        double dSpacing = 0; // 0: neighbouring cells share one line
        double dPadding = 4;
        QColor Background; // invalid: none
        Qt::Alignment Align = Qt::AlignLeft;
        // The vertical alignment of every cell; AlignNormal is each cell's default.
        QTextCharFormat::VerticalAlignment CellVAlign = QTextCharFormat::AlignNormal;
        bool isCellVAlignMixed = false; // the cells differ: left as they are
    };
    static QTextTable *pcInsertTable(QTextCursor &ACursor, const TTableSettings &ASettings);
    static TTableSettings fcSettings(const QTextCursor &ACursor);
    // Sets everything but the row and column counts.
    static void pcSetSettings(QTextCursor &ACursor, const TTableSettings &ASettings);

    // As many columns or rows as the selection covers, beside it. False, with nothing
    // changed, when the table would grow past what a memo's content file holds.
    static bool fcInsertColumns(QTextCursor &ACursor, bool AisRight);
    static bool fcInsertRows(QTextCursor &ACursor, bool AisBelow);
    // Deleting every row or column deletes the table.
    static void pcDeleteRows(QTextCursor &ACursor);
    static void pcDeleteColumns(QTextCursor &ACursor);
    static void pcDeleteTable(QTextCursor &ACursor);

    enum TSelect
    {
        slTable,
        slColumns,
        slRows,
        slCell
    };
    static void pcSelect(QTextCursor &ACursor, TSelect AWhat);

    // AlignTop, AlignMiddle, AlignBottom, or AlignNormal for the default (top).
    static void pcSetVAlign(QTextCursor &ACursor, QTextCharFormat::VerticalAlignment AAlign);
    static QTextCharFormat::VerticalAlignment fcVAlign(const QTextCursor &ACursor);

    static bool fcCanMerge(const QTextCursor &ACursor);
    static void pcMerge(QTextCursor &ACursor);
    // The caret's cell when it spans several rows or columns.
    static bool fcCanSplit(const QTextCursor &ACursor);
    // Splits the caret's merged cell into AnRows x AnColumns cells (at most one per row and
    // column it spans), sharing its rows and columns out as evenly as they go.
    static void pcSplit(QTextCursor &ACursor, int AnRows, int AnColumns);

    // The largest table a memo's content file reads back.
    static constexpr int nMaxColumns = int(TNQMemoDocumentFile::nMaxTableColumns);
    static constexpr qint64 nMaxCells = qint64(TNQMemoDocumentFile::nMaxTableCells);

private:
    static void pcApply(QTextTable *ATable, const TTableSettings &ASettings);
    static void pcLeaveListBefore(QTextTable *ATable);
};
