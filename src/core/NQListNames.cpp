/*
 * Looks up a tag's attribute order with a linear scan of kElements; the tag comparison is
 * case-sensitive.
 */
#include "NQListNames.h"

namespace NQListNames {

std::span<const QLatin1String> fcOrder(const QString &ATagName)
{
    for (const TElement &element : kElements)
        if (ATagName == element.tag)
            return element.order;
    return {};
}

} // namespace NQListNames
