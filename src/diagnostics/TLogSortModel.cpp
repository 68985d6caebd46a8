/*
 * Orders proxy rows by TfrmLog::vstLogCompareNodes, looking entries up by source row in the list
 * model.
 */
#include "TLogSortModel.h"

#include "TLogListModel.h"
#include "TfrmLog.h"

TLogSortModel::TLogSortModel(const TfrmLog &AfrmLog, const TLogListModel &ASource, QObject *AParent)
    : QSortFilterProxyModel(AParent), FfrmLog(AfrmLog), FSource(ASource)
{
}

bool TLogSortModel::lessThan(const QModelIndex &ALeft, const QModelIndex &ARight) const
{
    // Columns the comparison does not know compare equal.
    return FfrmLog.vstLogCompareNodes(FSource.Entry(ALeft.row()), FSource.Entry(ARight.row()),
                                      ALeft.column()) < 0;
}
