/*
 * Keeps a text index of every memo for the search window and opens the memo that a chosen hit
 * names. After pcStartIndexing a zero-interval timer reads up to kReadPerStep unread memos per
 * tick, continuing from FnNext. When the pass reaches the end of the memo list it stops and makes
 * the search window. pcShowSearch first syncs the index with the memo list (order, captions, the
 * live text of shown memos), so the window opens complete even if the background pass is not done.
 * Saves and closing windows re-read the memo's editor text, and a chosen hit shows the memo and
 * selects the matched range.
 */
#include "TMainSearch.h"

#include "NQListNames.h"
#include "NQWindowHints.h"
#include "NQXmlUtil.h"
#include "TMemoContentFile.h"
#include "TMemoFormInfo.h"
#include "TNQColor.h"
#include "TNQRichEdit.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"
#include "TfrmSearch.h"

#include <QMenu>
#include <QTextCursor>
#include <QTimer>

TMainSearch::TMainSearch(TfrmMain *AMain)
    : QObject(AMain), FMain(AMain), FtmrIndex(new QTimer(this))
{
    // Interval 0 makes the timer fire again as soon as the event loop has handled pending events,
    // so each batch of reads runs between other events.
    FtmrIndex->setInterval(0);
    connect(FtmrIndex, &QTimer::timeout, this, &TMainSearch::tmrIndexTimer);
}

TMainSearch::~TMainSearch() = default;

void TMainSearch::pcStartIndexing()
{
    // Restarts the pass from the top, but tmrIndexTimer skips memos already loaded, so a second
    // call rereads none of them.
    FnNext = 0;
    // The timer itself starts only after kStartDelay milliseconds; qOverload picks the start with
    // no arguments, so the interval of 0 set in the constructor stays.
    QTimer::singleShot(kStartDelay, FtmrIndex, qOverload<>(&QTimer::start));
}

bool TMainSearch::IsIndexComplete() const
{
    // True only when every memo in the current list has a loaded entry; an empty memo list gives
    // true.
    for (int i = 0; i < FMain->MemoCount(); ++i) {
        const auto *entry = FIndex.fcFind(FMain->Memo(i)->FstrFileName);
        if (!entry || !entry->isLoaded)
            return false;
    }
    return true;
}

void TMainSearch::tmrIndexTimer()
{
    int read = 0;
    // Skipped memos do not count against kReadPerStep. With 20 per step and 45 unread memos, three
    // ticks read 20, 20 and 5.
    for (; FnNext < FMain->MemoCount() && read < kReadPerStep; ++FnNext) {
        TMemoFormInfo *mfi = FMain->Memo(FnNext);
        const auto *entry = FIndex.fcFind(mfi->FstrFileName);
        if (entry && entry->isLoaded)
            continue;
        pcIndexMemo(mfi);
        ++read;
    }
    // The pass ends once FnNext reaches the memo count as it is at this tick.
    if (FnNext >= FMain->MemoCount()) {
        FtmrIndex->stop();
        // Made while nothing else happens, so the hotkey's first press only shows it.
        pcEnsureWindow();
    }
}

void TMainSearch::pcEnsureWindow()
{
    if (FfrmSearch)
        return;
    // The window is given a pointer to FIndex and reads the index this object keeps up to date.
    FfrmSearch = std::make_unique<TfrmSearch>(&FIndex);
    connect(FfrmSearch.get(), &TfrmSearch::memoChosen, this, &TMainSearch::pcChoose);
}

void TMainSearch::pcIndexMemo(TMemoFormInfo *AMfi)
{
    TNQMemoSearchIndex::TEntry &entry = FIndex.fcEntry(AMfi->FstrFileName);
    // The caption is refreshed each time the memo is indexed; a memo with no submenu caption keeps
    // the one it had.
    if (AMfi->mi->tbxCaption)
        entry.strCaption = AMfi->mi->tbxCaption->title();
    // An open window's editor text is used instead of the file, because it may hold typing not yet
    // saved; its colour comes from the editor too.
    if (TfrmMemo *window = AMfi->frmMemo) {
        entry.color = window->EditorColor();
        FIndex.pcSetText(AMfi->FstrFileName, window->rve()->document()->toPlainText());
        return;
    }
    // What the memo's window would load: the file its FormInfo names, which for a memo made
    // from the template and not saved yet is the template's.
    const QDomElement info = AMfi->mi->XMLMemo.firstChildElement(NQListNames::FormInfo::kTag);
    QString text;
    // Without a FormInfo element the memo gets the default memo colour and an empty text.
    if (info.isNull()) {
        entry.color = TNQColor::fcToQColor(TNQColor::clMemoDefault);
    } else {
        const TNQValueList values = NQXmlUtil::fcAttributes(info);
        // A missing colour attribute falls back to 0xFFFFFF.
        entry.color = TNQColor::fcToQColor(values.Integer(NQListNames::FormInfo::kColor, 0xFFFFFF));
        text = TNQMemoSearchIndex::fcReadContentText(
            TMemoContentFile::fcPath(values.Values(NQListNames::FormInfo::kFileName)));
    }
    FIndex.pcSetText(AMfi->FstrFileName, text);
}

void TMainSearch::pcSync()
{
    QStringList keys;
    keys.reserve(FMain->MemoCount());
    for (int i = 0; i < FMain->MemoCount(); ++i)
        keys.append(FMain->Memo(i)->FstrFileName);
    // The order is set first, so the index lists entries as the memo list does before any entry is
    // refreshed.
    FIndex.pcSetOrder(keys);
    // Unread memos are read now, so the window opens complete even in the middle of the background
    // pass; read hidden memos only get their caption refreshed.
    for (int i = 0; i < FMain->MemoCount(); ++i) {
        TMemoFormInfo *mfi = FMain->Memo(i);
        TNQMemoSearchIndex::TEntry &entry = FIndex.fcEntry(mfi->FstrFileName);
        // A shown memo may hold text typed since its last save.
        if (!entry.isLoaded || mfi->frmMemo)
            pcIndexMemo(mfi);
        else if (mfi->mi->tbxCaption)
            entry.strCaption = mfi->mi->tbxCaption->title();
    }
}

void TMainSearch::pcShowSearch()
{
    // Syncs before the window is made or opened, so its first listing matches the current memo
    // list.
    pcSync();
    pcEnsureWindow();
    FfrmSearch->pcOpen();
}

void TMainSearch::pcContentSaved(const void *AMemo)
{
    for (int i = 0; i < FMain->MemoCount(); ++i) {
        TMemoFormInfo *mfi = FMain->Memo(i);
        // AMemo is only compared as an address with each memo's window. A memo with no open window
        // never matches, and an unknown pointer does nothing.
        if (mfi->frmMemo && static_cast<const void *>(mfi->frmMemo.data()) == AMemo) {
            pcIndexMemo(mfi);
            return;
        }
    }
}

void TMainSearch::pcMemoWindowGoing(TMemoFormInfo *AMfi)
{
    if (AMfi && AMfi->frmMemo)
        pcIndexMemo(AMfi);
}

void TMainSearch::pcMemoDeleted(const QString &AstrKey)
{
    FIndex.pcRemove(AstrKey);
    // Only a visible window is refreshed here.
    if (FfrmSearch && FfrmSearch->isVisible())
        FfrmSearch->pcRefresh();
}

void TMainSearch::pcChoose(const QString &AstrKey, bool AisInCaption, int AnPos, int AnLength)
{
    TMemoFormInfo *mfi = nullptr;
    for (int i = 0; i < FMain->MemoCount() && !mfi; ++i)
        if (FMain->Memo(i)->FstrFileName == AstrKey)
            mfi = FMain->Memo(i);
    if (!mfi)
        return; // deleted while the list was open
    // A hidden memo is shown through the main form; an open one is raised, activated and given the
    // editor's focus.
    if (!mfi->frmMemo) {
        FMain->pcShowMemoOf(mfi, true, true); // as "보이기" does, and to the front
    } else {
        mfi->frmMemo->raise();
        NQWindowHints::activate(mfi->frmMemo);
        mfi->frmMemo->FocusEditor();
    }
    TfrmMemo *window = mfi->frmMemo;
    // If showing made no window, there is nothing to select the match in.
    if (!window)
        return;
    if (window->MiniMode())
        window->SetMiniMode(false); // a rolled-up memo shows no text to show the match in
    if (AisInCaption)
        return;
    TNQRichEdit *rve = window->rve();
    // characterCount includes the document's final paragraph separator, so end is the last valid
    // cursor position: for the text "abc" it is 4 - 1 = 3.
    const int end = rve->document()->characterCount() - 1;
    QTextCursor cursor(rve->document());
    // Both ends are clamped because the indexed text may differ from the editor's. A hit at 10 of
    // length 5 in a 12-character text selects 10 to 12.
    cursor.setPosition(qBound(0, AnPos, end));
    cursor.setPosition(qBound(0, AnPos + AnLength, end), QTextCursor::KeepAnchor);
    rve->setTextCursor(cursor);
    rve->ensureCursorVisible();
}
