/*
 * Sets all eight snap distances to one value.
 */
#include "TMargin.h"

void TMargin::SetAll(int AValue)
{
    FLeftMin = FLeftMax = FTopMin = FTopMax = AValue;
    FRightMin = FRightMax = FBottomMin = FBottomMax = AValue;
}
