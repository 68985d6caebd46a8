#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class TNQMemoSearchIndex;
class TNQSearchEdit;

// "메모 찾기": a small window at the centre of the screen that finds memos, shown or hidden, as
// the person types. Up and Down move in the list, Enter shows the memo, Escape closes.
class TfrmSearch : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxResults = 50;
    // A long line shows this many characters before its match.
    static constexpr int kLeadChars = 12;

    explicit TfrmSearch(const TNQMemoSearchIndex *AIndex, QWidget *AParent = nullptr);

    // Opens the window empty, centred, with the keyboard in its field.
    void pcOpen();
    // Runs the query again, e.g. after the index changed.
    void pcRefresh();

    TNQSearchEdit *edtSearch() const { return FedtSearch; }
    QListWidget *lstResult() const { return FlstResult; }

signals:
    // The memo to show, and where the match stands: in its caption, or at a range of its text.
    void memoChosen(const QString &AstrKey, bool AisInCaption, int AnPos, int AnLength);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void pcSearch(const QString &AQuery);
    void pcChoose();
    void pcMove(int ADelta);

    const TNQMemoSearchIndex *FIndex;
    TNQSearchEdit *FedtSearch;
    QListWidget *FlstResult;
    QLabel *FlblStatus;
};
