/*
 * Holds the log entries as a flat table and asks the owning TfrmLog for each cell's text, tooltip,
 * icon and background, so the model itself stores only TLogInfo values. Rows are appended at the
 * end, removed from the front or all reset, each wrapped in the matching begin and end calls so
 * attached views and the sort proxy stay in step.
 */
#include "TLogListModel.h"

#include <QBrush>

namespace {
const char *const kColumnCaptions[TfrmLog::colCount] = {"종류", "내용", "에러코드", "시간"};
} // namespace

TLogListModel::TLogListModel(const TfrmLog &AfrmLog, QObject *AParent)
    : QAbstractTableModel(AParent), FfrmLog(AfrmLog)
{
}

int TLogListModel::rowCount(const QModelIndex &AParent) const
{
    // Flat: only the invisible root has children.
    return AParent.isValid() ? 0 : FEntries.size();
}

int TLogListModel::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : TfrmLog::colCount;
}

QVariant TLogListModel::data(const QModelIndex &AIndex, int ARole) const
{
    // Out-of-range rows answer an empty variant instead of reaching FEntries.at.
    if (!AIndex.isValid() || AIndex.row() >= FEntries.size())
        return {};
    const TLogInfo &info = FEntries.at(AIndex.row());
    switch (ARole) {
    case Qt::DisplayRole: {
        const QString text = FfrmLog.vstLogGetText(info, AIndex.column());
        return text.isEmpty() ? QVariant() : QVariant(text); // no text lets the picture centre
    }
    case Qt::ToolTipRole: {
        const QString hint = FfrmLog.vstLogGetHint(info, AIndex.column());
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    case Qt::DecorationRole: {
        const QIcon icon = FfrmLog.vstLogGetImageIndexEx(info, AIndex.column());
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case Qt::BackgroundRole:
        // Every cell of a row gets the same background, chosen by the entry's type.
        return QBrush(FfrmLog.vstLogBeforeCellPaint(info));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant TLogListModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation != Qt::Horizontal || ASection < 0 || ASection >= TfrmLog::colCount)
        return {};
    if (ARole == Qt::DisplayRole)
        return QString::fromUtf8(kColumnCaptions[ASection]);
    if (ARole == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

void TLogListModel::pcAppend(const TLogInfo &AInfo)
{
    const int row = FEntries.size();
    beginInsertRows(QModelIndex(), row, row);
    FEntries.append(AInfo);
    endInsertRows();
}

void TLogListModel::pcRemoveFirst(int ACount)
{
    // Clamped to the entries present, so asking for more removes all of them and zero or less does
    // nothing.
    ACount = qMin(ACount, int(FEntries.size()));
    if (ACount <= 0)
        return;
    beginRemoveRows(QModelIndex(), 0, ACount - 1);
    FEntries.remove(0, ACount);
    endRemoveRows();
}

void TLogListModel::pcClear()
{
    beginResetModel();
    FEntries.clear();
    endResetModel();
}
