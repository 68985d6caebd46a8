#pragma once

#include <cstdint>
#include <random>

// The animation's one source of chance. Seeded from the system unless a test fixes the seed,
// so that a run can be replayed frame by frame.
class TmtRandom
{
public:
    explicit TmtRandom(std::uint64_t ASeed);
    TmtRandom(const TmtRandom &) = delete;
    TmtRandom &operator=(const TmtRandom &) = delete;

    // The generator the surfaces of this program draw from.
    static TmtRandom &Global();

    void pcSeed(std::uint64_t ASeed);
    // Uniform in [0, 1), built from 53 bits so that it is the same on every platform.
    double fcRandom();
    // Uniform integer in [0, ARange); 0 for a range below 1.
    int fcRandom(int ARange);

private:
    std::mt19937_64 FEngine;
};
