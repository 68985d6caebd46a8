#pragma once

#include "TNQVersionStore.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;

// "이전 버전 보기": a memo's earlier versions, newest first, each with its date and first
// line, and the selected one shown read-only with its formats and pictures. The memo does
// the restoring: the dialog only says which version was chosen, and how.
class TfrmMemoVersions : public QDialog
{
    Q_OBJECT
public:
    TfrmMemoVersions(const TNQVersionStore &AStore, const QString &AstrStamp,
                     QWidget *AParent = nullptr);

    // "2026년 12월 14일 오후 3시 05분"
    static QString fcDateText(const QDateTime &AWhen);

    const QList<TNQMemoVersion> &Versions() const { return FVersions; }
    // The version shown, or null when none can be shown.
    const TNQMemoVersion *fcSelected() const;
    // A read-only memo can be copied from ("새 메모로") but not changed ("복원").
    void SetRestoreAllowed(bool AisAllowed);

    QListWidget *lstVersions;
    QTextEdit *edtPreview;
    QLabel *lblState;
    QPushButton *btnRestore;
    QPushButton *btnNewMemo;
    QPushButton *btnClose;

signals:
    void restoreRequested(const TNQMemoVersion &AVersion);
    void newMemoRequested(const TNQMemoVersion &AVersion);

private:
    void pcFillList();
    void lstVersionsCurrentRowChanged(int ARow);
    void btnRestoreClick();
    void btnNewMemoClick();

    QList<TNQMemoVersion> FVersions;
    bool FisPreviewShown = false;
    bool FisRestoreAllowed = true;
};
