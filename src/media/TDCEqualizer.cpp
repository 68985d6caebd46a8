/*
 * Bounds-checked access to the equalizer's band table. Reads and writes share one channel-and-band
 * check.
 */
#include "TDCEqualizer.h"

#include <algorithm>

namespace {
bool InRange(int AiChannel, int AiBand)
{
    return AiChannel >= 0 && AiChannel < TDCEqualizer::ciChannels && AiBand >= 0 &&
           AiBand < TDCEqualizer::ciFineBands;
}

} // namespace

qint8 TDCEqualizer::Band(int AiChannel, int AiBand) const
{
    return InRange(AiChannel, AiBand) ? FBands[AiChannel][AiBand] : 0;
}

void TDCEqualizer::SetBand(int AiChannel, int AiBand, qint8 AiValue)
{
    // Stored values are clamped to -100..100, so 127 is kept as 100.
    if (InRange(AiChannel, AiBand))
        FBands[AiChannel][AiBand] = qint8(std::clamp<int>(AiValue, -100, 100));
}
