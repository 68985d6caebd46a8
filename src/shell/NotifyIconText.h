#pragma once

#include <QString>

// Field sizes of the notify-icon record, in UTF-16 units without the terminating zero.
constexpr int cTipLengthOld = 63; // shells before 5.0
constexpr int cTipLength = 127;
constexpr int cInfoLength = 255;
constexpr int cInfoTitleLength = 63;

// AText cut to at most AMaxUnits UTF-16 units, ending on a character boundary: a surrogate
// pair or a base letter with its combining marks is kept whole or dropped whole.
QString fcCutToField(const QString &AText, int AMaxUnits);
