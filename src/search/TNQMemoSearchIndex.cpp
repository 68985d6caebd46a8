/*
 * Keeps one entry per memo key: FEntries owns the entries in memo-list order and FByKey points
 * into them by key, so every change must keep both in step. Entries live on the heap, so FByKey's
 * pointers survive growth of FEntries. fcEntry and pcSetText add or update one memo, pcRemove and
 * pcSetOrder drop memos, and fcSearch scans every entry, caption first and then text, ranks each
 * hit with rankOf and returns the best first.
 */
#include "TNQMemoSearchIndex.h"

#include "TNQMemoDocumentFile.h"
#include "TNQSearchQuery.h"

#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>

namespace {
// Ranks add up: a caption beats the text, a match as typed beats one through initial
// consonants, the start of a word beats its middle.
constexpr int kRankText = 4;
constexpr int kRankInitials = 2;
constexpr int kRankMidWord = 1;

// Lower is better. Example: a text match through initial consonants in mid-word scores 4 + 2 + 1 =
// 7, while a literal caption match at a word's start scores 0.
int rankOf(QStringView AText, const TNQSearchQuery::TMatch &AMatch, bool AisCaption)
{
    const bool isWordStart = AMatch.nPos == 0 || !AText[AMatch.nPos - 1].isLetterOrNumber();
    return (AisCaption ? 0 : kRankText) + (AMatch.isLiteral ? 0 : kRankInitials) +
           (isWordStart ? 0 : kRankMidWord);
}
} // namespace

TNQMemoSearchIndex::TNQMemoSearchIndex() = default;
TNQMemoSearchIndex::~TNQMemoSearchIndex() = default;

TNQMemoSearchIndex::TEntry &TNQMemoSearchIndex::fcEntry(const QString &AstrKey)
{
    // A missing key yields a null pointer, so a new entry is appended.
    if (TEntry *found = FByKey.value(AstrKey))
        return *found;
    FEntries.push_back(std::make_unique<TEntry>());
    TEntry *entry = FEntries.back().get();
    entry->strKey = AstrKey;
    FByKey.insert(AstrKey, entry);
    return *entry;
}

const TNQMemoSearchIndex::TEntry *TNQMemoSearchIndex::fcFind(const QString &AstrKey) const
{
    return FByKey.value(AstrKey);
}

void TNQMemoSearchIndex::pcSetText(const QString &AstrKey, const QString &AText)
{
    TEntry &entry = fcEntry(AstrKey);
    entry.Text = TNQSearchText(AText);
    entry.isLoaded = true;
}

void TNQMemoSearchIndex::pcRemove(const QString &AstrKey)
{
    // A key that is not indexed changes nothing; otherwise erase_if destroys every entry with that
    // key.
    if (!FByKey.remove(AstrKey))
        return;
    std::erase_if(FEntries, [&](const auto &AEntry) { return AEntry->strKey == AstrKey; });
}

void TNQMemoSearchIndex::pcSetOrder(const QStringList &AKeys)
{
    // Entries whose keys are absent from AKeys are destroyed when old goes out of scope, which
    // leaves references from fcEntry or fcAt dangling.
    std::vector<std::unique_ptr<TEntry>> old = std::move(FEntries);
    QHash<QString, size_t> where;
    for (size_t i = 0; i < old.size(); ++i)
        where.insert(old[i]->strKey, i);
    FEntries.clear();
    FEntries.reserve(size_t(AKeys.size()));
    FByKey.clear();
    for (const QString &key : AKeys) {
        // A repeated key in AKeys keeps only its first place.
        if (FByKey.contains(key))
            continue;
        const auto found = where.constFind(key);
        if (found != where.cend() && old[*found])
            FEntries.push_back(std::move(old[*found]));
        else
            FEntries.push_back(std::make_unique<TEntry>(TEntry{key, {}, {}, {}, false}));
        FByKey.insert(key, FEntries.back().get());
    }
}

QList<TNQSearchResult> TNQMemoSearchIndex::fcSearch(const TNQSearchQuery &AQuery, int AnMax) const
{
    struct TFound
    {
        TNQSearchResult result;
        size_t nOrder;
    };
    std::vector<TFound> found;
    // An empty query or a non-positive AnMax finds nothing.
    if (AQuery.fcIsEmpty() || AnMax <= 0)
        return {};
    for (size_t i = 0; i < FEntries.size(); ++i) {
        const TEntry &entry = *FEntries[i];
        TNQSearchResult result;
        result.strKey = entry.strKey;
        // A caption match wins and the text is not searched; its positions then refer to the
        // caption.
        if (const auto m = AQuery.fcFind(entry.strCaption)) {
            result.isInCaption = true;
            result.nPos = m.nPos;
            result.nLength = m.nLength;
            result.nRank = rankOf(entry.strCaption, m, true);
        } else {
            const QString &searchable = entry.Text.fcSearchable();
            const auto t = AQuery.fcFind(searchable);
            if (!t)
                continue;
            result.nRank = rankOf(searchable, t, false);
            // The match was found in the composed form, so its range is mapped back to the text as
            // stored.
            entry.Text.pcToText(t.nPos, t.nLength, result.nPos, result.nLength);
        }
        found.push_back({result, i});
    }
    // Stable sorting keeps memo-list order among results of equal rank.
    std::stable_sort(found.begin(), found.end(), [](const TFound &A, const TFound &B) {
        return A.result.nRank < B.result.nRank;
    });
    QList<TNQSearchResult> results;
    const size_t count = std::min(found.size(), size_t(AnMax));
    results.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i)
        results.append(found[i].result);
    return results;
}

QString TNQMemoSearchIndex::fcReadContentText(const QString &AstrPath)
{
    if (AstrPath.isEmpty() || !QFileInfo(AstrPath).isFile())
        return QString();
    QTextDocument document;
    if (!TNQMemoDocumentFile::fcLoadFromFile(&document, AstrPath))
        return QString();
    return document.toPlainText();
}

qsizetype TNQMemoSearchIndex::fcBytes() const
{
    // An estimate: three pointers per hash slot, and two bytes per UTF-16 unit of capacity for
    // each string.
    qsizetype bytes = FByKey.capacity() * qsizetype(sizeof(void *) * 3);
    for (const auto &entry : FEntries)
        bytes += qsizetype(sizeof(TEntry)) + entry->strKey.capacity() * 2 +
                 entry->strCaption.capacity() * 2 + entry->Text.fcBytes();
    return bytes;
}
