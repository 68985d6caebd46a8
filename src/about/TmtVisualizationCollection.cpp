/*
 * Holds the items as owning pointers in a vector, so deleting or clearing destroys them. Index
 * lookups are bounds-checked, and items join at the end through pcAdopt.
 */
#include "TmtVisualizationCollection.h"

#include "TmtVisualizationItem.h"

TmtVisualizationCollection::TmtVisualizationCollection(TmtVisualization *AOwner)
    : FCollectionOwner(AOwner)
{
}

TmtVisualizationCollection::~TmtVisualizationCollection() = default;

TmtVisualizationItem *TmtVisualizationCollection::Items(int AIndex) const
{
    // An out-of-range index, negative included, gives null.
    if (AIndex < 0 || AIndex >= Count())
        return nullptr;
    return FItems[std::size_t(AIndex)].get();
}

int TmtVisualizationCollection::IndexOf(const TmtVisualizationItem *AItem) const
{
    // Linear search by address; gives -1 when the item is not in this collection.
    for (int i = 0; i < Count(); ++i)
        if (FItems[std::size_t(i)].get() == AItem)
            return i;
    return -1;
}

void TmtVisualizationCollection::pcAdopt(TmtVisualizationItem *AItem)
{
    FItems.emplace_back(AItem);
}

void TmtVisualizationCollection::pcDelete(int AIndex)
{
    if (AIndex >= 0 && AIndex < Count())
        FItems.erase(FItems.begin() + AIndex);
}

void TmtVisualizationCollection::pcClear()
{
    FItems.clear();
}
