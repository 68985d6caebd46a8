#pragma once

#include <memory>
#include <vector>

class TmtVisualization;
class TmtVisualizationItem;

// The items of one kind on a surface, in index order; owns them and knows its surface.
class TmtVisualizationCollection
{
public:
    explicit TmtVisualizationCollection(TmtVisualization *AOwner);
    ~TmtVisualizationCollection();
    TmtVisualizationCollection(const TmtVisualizationCollection &) = delete;
    TmtVisualizationCollection &operator=(const TmtVisualizationCollection &) = delete;

    TmtVisualization *Owner() const { return FCollectionOwner; }
    int Count() const { return int(FItems.size()); }
    // The item with that index, or nothing for an index outside the collection.
    TmtVisualizationItem *Items(int AIndex) const;
    int IndexOf(const TmtVisualizationItem *AItem) const;

    // Called by an item's constructor: the collection owns it from then on.
    void pcAdopt(TmtVisualizationItem *AItem);
    void pcDelete(int AIndex);
    void pcClear();

private:
    TmtVisualization *FCollectionOwner;
    std::vector<std::unique_ptr<TmtVisualizationItem>> FItems;
};
