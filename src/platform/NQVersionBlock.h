#pragma once

#include <QString>
#include <QtGlobal>

// A version block embedded in the executable at build time: a marker, a signature and the
// four 16-bit parts major.minor.release.build. The marker is stored reversed in the reader
// so that the reading code itself can never be mistaken for a block.
struct TNQVersionBlock
{
    char Marker[16];
    quint32 Signature;
    quint16 Major;
    quint16 Minor;
    quint16 Release;
    quint16 Build;
};

namespace NQVersionBlock {

constexpr quint32 kSignature = 0xFEEF04BDu;

// "major.minor.release.build" of the block found in the file, or empty text when the file
// has none or cannot be read.
QString readFromFile(const QString &AFileName);

} // namespace NQVersionBlock

// Defines the block in the executable that includes it (once, in main.cpp).
#define NQ_DEFINE_VERSION_BLOCK(MAJ, MIN, REL, BLD)                                                \
    extern "C" __attribute__((used, section(".pinaro_version")))                                   \
    const TNQVersionBlock g_pinaroVersionBlock = {                                                 \
        {'\x01', 'P', 'I', 'N', 'A', 'R', 'O', '-', 'V', 'E', 'R', 'S', 'I', 'O', 'N', '\x02'},    \
        NQVersionBlock::kSignature,                                                                \
        MAJ,                                                                                       \
        MIN,                                                                                       \
        REL,                                                                                       \
        BLD}
