/*
 * Converts bools to and from text and shortens text for display.
 */
#include "NQStringUtil.h"

namespace NQStringUtil {

QString fcBoolToStr(bool AValue)
{
    return AValue ? QStringLiteral("true") : QStringLiteral("false");
}

bool fcStrToBool(const QString &AText)
{
    return AText.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString fcCutString(int An, const QString &AText)
{
    if (An < 0)
        An = 0;
    if (AText.size() <= An)
        return AText;
    int take = An;
    // Example: An=3 with a surrogate pair at units 2 and 3 gives take 4, the whole pair plus
    // "...".
    if (An > 0 && AText.at(An - 1).isHighSurrogate())
        ++take;
    return AText.left(take) + QStringLiteral("...");
}

} // namespace NQStringUtil
