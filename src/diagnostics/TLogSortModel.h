#pragma once

#include <QSortFilterProxyModel>

class TfrmLog;
class TLogListModel;

// Keeps the log list ordered by the window's comparison (vstLogCompareNodes), also while
// new entries arrive; with no sort column the entries stay in the order they were added.
class TLogSortModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    TLogSortModel(const TfrmLog &AfrmLog, const TLogListModel &ASource, QObject *AParent = nullptr);

protected:
    bool lessThan(const QModelIndex &ALeft, const QModelIndex &ARight) const override;

private:
    const TfrmLog &FfrmLog;
    const TLogListModel &FSource;
};
