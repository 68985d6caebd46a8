/*
 * Wraps one 64-bit Mersenne Twister; Global lazily creates the shared instance, seeded once from
 * std::random_device.
 */
#include "TmtRandom.h"

TmtRandom::TmtRandom(std::uint64_t ASeed) : FEngine(ASeed) {}

TmtRandom &TmtRandom::Global()
{
    static TmtRandom random(std::random_device{}());
    return random;
}

void TmtRandom::pcSeed(std::uint64_t ASeed)
{
    FEngine.seed(ASeed);
}

double TmtRandom::fcRandom()
{
    // The top 53 bits times 2^-53 give a double in [0,1) that is exactly representable.
    return double(FEngine() >> 11) * 0x1.0p-53;
}

int TmtRandom::fcRandom(int ARange)
{
    if (ARange < 1)
        return 0;
    return int(fcRandom() * ARange);
}
