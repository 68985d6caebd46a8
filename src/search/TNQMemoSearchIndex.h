#pragma once

#include "TNQSearchText.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TNQSearchQuery;

// One memo found: where the query stands in its caption or its text (positions of the text as
// stored, so that they can select the match in the memo's editor).
struct TNQSearchResult
{
    QString strKey;
    bool isInCaption = false;
    int nPos = 0;
    int nLength = 0;
    int nRank = 0; // lower is better
};

// The text of every memo, shown or hidden, kept in memory so that a search never opens a
// memo's window. Memos are known by a key (their content file's stamp) and kept in the order
// of the memo list; whoever owns the memos keeps the index in step when a memo is saved.
class TNQMemoSearchIndex
{
public:
    struct TEntry
    {
        QString strKey;
        QString strCaption;
        QColor color;
        TNQSearchText Text;
        bool isLoaded = false; // its text was read at least once
    };

    TNQMemoSearchIndex();
    ~TNQMemoSearchIndex();
    TNQMemoSearchIndex(const TNQMemoSearchIndex &) = delete;
    TNQMemoSearchIndex &operator=(const TNQMemoSearchIndex &) = delete;

    // The memo's entry, appended when it is new.
    TEntry &fcEntry(const QString &AstrKey);
    const TEntry *fcFind(const QString &AstrKey) const;
    void pcSetText(const QString &AstrKey, const QString &AText);
    void pcRemove(const QString &AstrKey);
    // The memos as listed now, in this order; the others are forgotten.
    void pcSetOrder(const QStringList &AKeys);
    int fcCount() const { return int(FEntries.size()); }
    const TEntry &fcAt(int AIndex) const { return *FEntries.at(size_t(AIndex)); }

    // The memos that hold the query, best first, at most AnMax of them.
    QList<TNQSearchResult> fcSearch(const TNQSearchQuery &AQuery, int AnMax) const;

    // A content file's text, read with the memo's own loader; the file is never written.
    // Empty when the file is missing or unreadable.
    static QString fcReadContentText(const QString &AstrPath);

    qsizetype fcBytes() const;

private:
    std::vector<std::unique_ptr<TEntry>> FEntries;
    QHash<QString, TEntry *> FByKey;
};
