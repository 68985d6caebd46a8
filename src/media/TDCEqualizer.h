#pragma once

#include <QtGlobal>

#include <array>

// Equalizer settings: per channel, 1024 fine bands from -100 to 100. It holds values only;
// no audio passes through it.
class TDCEqualizer
{
public:
    static constexpr int ciChannels = 2;
    static constexpr int ciFineBands = 1024;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AisEnabled) { FEnabled = AisEnabled; }
    // Out-of-range channels or bands are ignored on write and read as 0.
    qint8 Band(int AiChannel, int AiBand) const;
    void SetBand(int AiChannel, int AiBand, qint8 AiValue);

private:
    bool FEnabled = false;
    std::array<std::array<qint8, ciFineBands>, ciChannels> FBands{};
};
