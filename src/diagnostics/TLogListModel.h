#pragma once

#include "TfrmLog.h"

#include <QAbstractTableModel>
#include <QList>

// The log entries in the order they were added; cell contents come from the log window's
// handlers so that the window decides texts, hints, icons and colours.
class TLogListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TLogListModel(const TfrmLog &AfrmLog, QObject *AParent = nullptr);

    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;

    void pcAppend(const TLogInfo &AInfo);
    void pcRemoveFirst(int ACount);
    void pcClear();

    int Count() const { return FEntries.size(); }
    const TLogInfo &Entry(int AIndex) const { return FEntries.at(AIndex); }

private:
    const TfrmLog &FfrmLog;
    QList<TLogInfo> FEntries;
};
