#pragma once

#include "TMemoListStore.h"

#include <QDomElement>
#include <QObject>
#include <QSet>

#include <memory>

class QTimer;
class TfrmMain;

// The main form's services around the memo list document: writing it (a failed write is tried
// again by itself and told once), the alarm and template elements, the auto-hide flag, and
// content file names that are safe and unshared.
class TMainStoreService : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRetrySaveInterval = 3000;

    explicit TMainStoreService(TfrmMain *AMain);
    ~TMainStoreService() override;

    TMemoListStore &Store() { return *FStore; }
    // Writes the document as it stands.
    void pcWrite();
    // From now on a failed write is not tried again by itself (the program is ending).
    void pcStopRetrying() { FisRetrying = false; }
    void pcContentSaveFailed(const void *AMemo, const QString &AMessage);
    void pcContentSaved(const void *AMemo);

    void pcSetDefaultMemo(QDomElement AxmlMemo, const QString &AstrFileName);
    bool fcGetAutoHide();
    void pcSetAutoHide(bool AisAutoHide);

    // Content file names while a list loads: every stamp of the list is taken, so a fresh one
    // never meets a memo further down.
    void pcReserveStamps(const QList<QDomElement> &AMemos);
    void pcClearReserved() { FReservedStamps.clear(); }
    bool fcMendContentName(QDomElement AxmlMemo, QSet<QString> &AUsed_ref);
    QString fcNewStamp() const;

private:
    TfrmMain *FMain;
    std::unique_ptr<TMemoListStore> FStore;
    QTimer *FtmrRetrySave = nullptr;
    QSet<QString> FReservedStamps;
    QSet<const void *> FFailingMemos; // memos whose last content write failed
    bool FisSaveErrorShown = false;
    bool FisRetrying = true;
};
