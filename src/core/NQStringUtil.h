#pragma once

#include <QString>

namespace NQStringUtil {

QString fcBoolToStr(bool AValue);
// True exactly when the text, in lower case, is "true".
bool fcStrToBool(const QString &AText);
// The first An characters and "..." when the text is longer; a surrogate pair at the cut is
// kept whole.
QString fcCutString(int An, const QString &AText);

} // namespace NQStringUtil

using NQStringUtil::fcBoolToStr;
using NQStringUtil::fcCutString;
using NQStringUtil::fcStrToBool;
