/*
 * Wraps the memo list store for the main form. It writes the document, tells the user about write
 * failures once per failing streak, retries a failed list write on a single-shot timer, edits the
 * template and auto-hide entries, and keeps content file stamps unique and safe. FisSaveErrorShown
 * is shared by list writes and content writes, so one message covers both until a list write
 * succeeds with no content write still failing. While a list loads, pcReserveStamps collects its
 * stamps, fcMendContentName replaces duplicate or unsafe ones, and fcNewStamp avoids reserved
 * stamps, existing files and listed memos.
 */
#include "TMainStoreService.h"

#include "NQListNames.h"
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "NQSafeFile.h"
#include "NQStringUtil.h"
#include "NQXmlUtil.h"
#include "TMemoContentFile.h"
#include "TfrmMain.h"

#include <QDateTime>
#include <QFile>
#include <QTimer>

TMainStoreService::TMainStoreService(TfrmMain *AMain)
    : QObject(AMain), FMain(AMain),
      FStore(std::make_unique<TMemoListStore>(NQPaths::dataFile(TMemoListStore::kFileName)))
{
    FtmrRetrySave = new QTimer(this);
    FtmrRetrySave->setSingleShot(true);
    FtmrRetrySave->setInterval(kRetrySaveInterval);
    // The retry goes through the main form's pcSaveXML, not through pcWrite directly.
    connect(FtmrRetrySave, &QTimer::timeout, AMain, &TfrmMain::pcSaveXML);
}

TMainStoreService::~TMainStoreService() = default;

void TMainStoreService::pcWrite()
{
    QString error;
    if (FStore->Save(error)) {
        // After a good list write the message may be shown again only if no memo's content write
        // is still failing. While one is, the flag stays set and the user is not told again.
        FisSaveErrorShown = !FFailingMemos.isEmpty();
        FtmrRetrySave->stop();
        return;
    }
    // A full disk or a lost permission may come back: try again by itself, not only at the
    // next change.
    if (FisRetrying && FStore->IsWritable())
        FtmrRetrySave->start();
    if (FisSaveErrorShown)
        return;
    FisSaveErrorShown = true; // once per failure streak, not at every keystroke save
    FMain->MessageBoxNQ(QStringLiteral("메모 목록을 저장하지 못했습니다.\n"
                                       "디스크 공간과 폴더의 쓰기 권한을 확인해 주세요.\n"
                                       "이전 파일은 그대로 남아 있으며, 다음 저장 때 다시 "
                                       "시도합니다.\n\n"
                                       "파일: %1\n원인: %2")
                            .arg(FStore->Path(), error),
                        QStringLiteral("저장 오류"),
                        NQMessageBox::MB_OK | NQMessageBox::MB_ICONERROR);
}

void TMainStoreService::pcContentSaveFailed(const void *AMemo, const QString &AMessage)
{
    // Kept by address so that pcContentSaved can remove it. While the set is not empty, a
    // successful list write leaves the error flag set.
    FFailingMemos.insert(AMemo);
    if (FisSaveErrorShown)
        return;
    FisSaveErrorShown = true;
    FMain->MessageBoxNQ(AMessage + QStringLiteral("\n디스크 공간과 폴더의 쓰기 권한을 확인해 "
                                                  "주세요. 이전 파일은 그대로 남아 있으며, 메모는 "
                                                  "공간이 생기는 대로 저절로 저장됩니다."),
                        QStringLiteral("저장 오류"),
                        NQMessageBox::MB_OK | NQMessageBox::MB_ICONERROR);
}

void TMainStoreService::pcContentSaved(const void *AMemo)
{
    FFailingMemos.remove(AMemo);
}

void TMainStoreService::pcSetDefaultMemo(QDomElement AxmlMemo, const QString &AstrFileName)
{
    QDomElement list = FStore->MemoList();
    // With no memo list element there is nothing to attach the template to, and nothing is saved.
    if (list.isNull())
        return;
    QDomElement def = FStore->DefaultMemo();
    // The template element is created under the list on first use and registered with the store.
    if (def.isNull()) {
        def = list.appendChild(FStore->Document().createElement(NQListNames::DefaultMemo::kTag))
                  .toElement();
        FStore->SetDefaultMemo(def);
    }
    // Only the template's FormInfo is replaced; any other children of the template element stay.
    const QDomElement oldInfo = def.firstChildElement(NQListNames::FormInfo::kTag);
    if (!oldInfo.isNull())
        def.removeChild(oldInfo);
    const QDomElement source = AxmlMemo.firstChildElement(NQListNames::FormInfo::kTag);
    if (!source.isNull()) {
        // A shallow clone copies the element with its attributes but without its children; the
        // copy's file name is then set to AstrFileName.
        QDomElement copy = source.cloneNode(false).toElement();
        NQXmlUtil::pcSetAttribute(copy, NQListNames::FormInfo::kFileName, AstrFileName);
        def.appendChild(copy);
    }
    // Saved even when the memo had no FormInfo, which leaves the template without one.
    FMain->pcSaveXML();
}

bool TMainStoreService::fcGetAutoHide()
{
    const QDomElement list = FStore->MemoList();
    // Without a memo list the flag reads as off.
    if (list.isNull())
        return false;
    return NQXmlUtil::fcAttributes(list).Boolean(NQListNames::MemoList::kAutoHide);
}

void TMainStoreService::pcSetAutoHide(bool AisAutoHide)
{
    QDomElement list = FStore->MemoList();
    if (!list.isNull())
        NQXmlUtil::pcSetAttribute(list, NQListNames::MemoList::kAutoHide, fcBoolToStr(AisAutoHide));
    // Saved even when there is no list element and nothing changed.
    FMain->pcSaveXML();
}

void TMainStoreService::pcReserveStamps(const QList<QDomElement> &AMemos)
{
    // Stamps from a previous load are dropped first; duplicate stamps in AMemos fall together in
    // the set.
    FReservedStamps.clear();
    for (const QDomElement &e : AMemos) {
        FReservedStamps.insert(
            NQXmlUtil::fcAttributes(e).Values(NQListNames::Memo::kCreateDateTime));
    }
}

// Two memos must never share a content file (lists written by older versions can hold two
// memos made in the same second), and a stamp that is not a plain file name must never lead
// outside the data directory. Such a memo gets a fresh stamp; a shared file is copied for it.
bool TMainStoreService::fcMendContentName(QDomElement AxmlMemo, QSet<QString> &AUsed_ref)
{
    const QString stamp =
        NQXmlUtil::fcAttributes(AxmlMemo).Values(NQListNames::Memo::kCreateDateTime);
    const QString oldFile = stamp + QStringLiteral(".dat");
    const bool isSafe = !stamp.isEmpty() && TMemoContentFile::fcIsSafeName(oldFile);
    // The first memo with a given safe stamp keeps it. A later memo with the same stamp, or any
    // memo with an empty or unsafe stamp, gets a new one. For two memos stamped S, the first
    // returns false and the second gets a fresh stamp and a copy of S.dat.
    if (isSafe && !AUsed_ref.contains(stamp)) {
        AUsed_ref.insert(stamp);
        return false;
    }
    const QString fresh = fcNewStamp();
    const QString newFile = fresh + QStringLiteral(".dat");
    AUsed_ref.insert(fresh);
    // Reserved as well, so fcNewStamp cannot hand the same stamp to the next memo in the list.
    FReservedStamps.insert(fresh);
    NQXmlUtil::pcSetAttribute(AxmlMemo, NQListNames::Memo::kCreateDateTime, fresh);
    QDomElement info = AxmlMemo.firstChildElement(NQListNames::FormInfo::kTag);
    if (!info.isNull()) {
        // The FormInfo file name is moved only when it named the old stamp's file; a memo that
        // points at another file keeps it.
        if (NQXmlUtil::fcAttributes(info).Values(NQListNames::FormInfo::kFileName) == oldFile)
            NQXmlUtil::pcSetAttribute(info, NQListNames::FormInfo::kFileName, newFile);
    }
    // A file named by an unsafe stamp is never opened, so such a memo gets no copied content. A
    // missing or unreadable source file also gives no copy.
    if (isSafe) {
        QFile source(TMemoContentFile::fcPath(oldFile));
        QString error;
        if (source.exists() && source.open(QIODevice::ReadOnly))
            NQSafeFile::fcWriteAtomically(TMemoContentFile::fcPath(newFile), source.readAll(),
                                          &error);
    }
    // True tells the caller that the memo element was changed.
    return true;
}

QString TMainStoreService::fcNewStamp() const
{
    // The stamp names the content file, so two memos made in the same second must differ:
    // step forward a second until neither a memo nor a file uses it.
    const QString format = QStringLiteral("yyMMddHHmmss");
    // Starts at the current second. If that stamp is taken, the next second's stamp is tried.
    QDateTime when = QDateTime::currentDateTime();
    for (;;) {
        const QString stamp = when.toString(format);
        // A stamp counts as taken if it is reserved, if its .dat file exists, or if a listed memo
        // already uses it.
        bool isTaken = FReservedStamps.contains(stamp) ||
                       QFile::exists(TMemoContentFile::fcPath(stamp + QStringLiteral(".dat")));
        for (int i = 0; i < FMain->MemoCount() && !isTaken; ++i)
            isTaken = FMain->Memo(i)->FstrFileName == stamp;
        if (!isTaken)
            return stamp;
        // Each taken stamp moves one second forward, so the loop returns the first free second
        // from now on.
        when = when.addSecs(1);
    }
}
