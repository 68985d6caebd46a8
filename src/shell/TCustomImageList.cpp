/*
 * Each change emits OnChange. Replace or Delete with an index out of range changes nothing and
 * emits nothing.
 */
#include "TCustomImageList.h"

int TCustomImageList::Add(const QIcon &AIcon)
{
    FImages.append(AIcon);
    emit OnChange();
    // The index of the icon just added.
    return FImages.size() - 1;
}

void TCustomImageList::Replace(int AIndex, const QIcon &AIcon)
{
    if (AIndex < 0 || AIndex >= FImages.size())
        return;
    FImages[AIndex] = AIcon;
    emit OnChange();
}

void TCustomImageList::Delete(int AIndex)
{
    if (AIndex < 0 || AIndex >= FImages.size())
        return;
    FImages.removeAt(AIndex);
    emit OnChange();
}

void TCustomImageList::Clear()
{
    // Emits even when the list was already empty.
    FImages.clear();
    emit OnChange();
}
