#pragma once

#include "TNQVersionStore.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

// "지운 메모 되살리기": the memos deleted within the last days, newest first, each with its
// caption, the date it was deleted and its first line. The main controller brings the chosen
// one back; a record that cannot be read is listed, greyed, and cannot be chosen.
class TfrmDeletedMemos : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDeletedMemos(const TNQVersionStore &AStore, QWidget *AParent = nullptr);

    const QList<TNQDeletedMemo> &DeletedMemos() const { return FMemos; }
    // The memo chosen, or null when none can be brought back.
    const TNQDeletedMemo *fcSelected() const;

    QTreeWidget *lstMemos;
    QLabel *lblState;
    QPushButton *btnRestore;
    QPushButton *btnClose;

signals:
    void restoreRequested(const TNQDeletedMemo &AMemo);

private:
    void pcFillList();
    void lstMemosCurrentChanged();
    void btnRestoreClick();

    QList<TNQDeletedMemo> FMemos;
};
