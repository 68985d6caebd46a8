#pragma once

#include "TNQMemoSearchIndex.h"

#include <QObject>

class QTimer;
class TMemoFormInfo;
class TfrmMain;
class TfrmSearch;

// "메모 찾기" for the main form: the index of every memo's text and the search window. Hidden
// memos are read from their content files in small steps once start-up is done, never by
// opening their windows; shown memos give the text of their editor. Saves keep it in step.
class TMainSearch : public QObject
{
    Q_OBJECT
public:
    // Memos read per step while the index is built in the background.
    static constexpr int kReadPerStep = 20;
    // The wait after start-up before the first step, so that start-up keeps the machine.
    static constexpr int kStartDelay = 1000;

    explicit TMainSearch(TfrmMain *AMain);
    ~TMainSearch() override;

    // Starts reading the memos not read yet, a few at a time.
    void pcStartIndexing();
    // The tray entry and the hotkey: the window opens with every memo read.
    void pcShowSearch();
    // A memo's text reached its file, or its window is about to go: the index takes the
    // editor's text as it is now.
    void pcContentSaved(const void *AMemo);
    void pcMemoWindowGoing(TMemoFormInfo *AMfi);
    // A deleted memo leaves the index, and the open list at once.
    void pcMemoDeleted(const QString &AstrKey);
    // The search window, made once, shown or not.
    void pcEnsureWindow();

    TNQMemoSearchIndex &Index() { return FIndex; }
    TfrmSearch *frmSearch() const { return FfrmSearch.get(); }
    bool IsIndexComplete() const;

private:
    // The index in the order of the memo list, with today's captions, every memo read.
    void pcSync();
    void pcIndexMemo(TMemoFormInfo *AMfi);
    void tmrIndexTimer();
    void pcChoose(const QString &AstrKey, bool AisInCaption, int AnPos, int AnLength);

    TfrmMain *FMain;
    TNQMemoSearchIndex FIndex;
    std::unique_ptr<TfrmSearch> FfrmSearch;
    QTimer *FtmrIndex;
    int FnNext = 0; // where the background reading goes on
};
