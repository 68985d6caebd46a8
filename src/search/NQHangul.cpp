/*
 * Table lookups behind the letter functions declared in NQHangul.h: consonant letters to initial
 * indices and back, two-consonant letters to the pair they are typed with, and a final to the
 * final that stays and the initial that moves on. fcFinalGrowsInto reuses kFinalSplits, treating a
 * final as grown from the typed one when its kept part equals it.
 */
#include "NQHangul.h"

namespace NQHangul {

namespace {
// Consonant letters U+3131..U+314E in the order of the initials; 0 for letters that are no
// initial (ㄳ, ㄵ, ...).
constexpr char16_t kInitialLetters[kInitialCount] = {
    0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141, 0x3142, 0x3143, 0x3145,
    0x3146, 0x3147, 0x3148, 0x3149, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};

// nKeep is the final index left on the syllable; nMove is the initial index carried on, -1 for
// none.
struct TFinalSplit
{
    int nKeep;
    int nMove;
};
// Index: final 0..27. ㄱ=0 ㄲ=1 ㄴ=2 ㄷ=3 ㄹ=5 ㅁ=6 ㅂ=7 ㅅ=9 ㅆ=10 ㅇ=11 ㅈ=12 ㅊ=14 ㅋ=15
// ㅌ=16 ㅍ=17 ㅎ=18 as initials.
constexpr TFinalSplit kFinalSplits[kFinalCount] = {
    {0, -1}, {0, 0},  {0, 1},  {1, 9},  {0, 2},  {4, 12}, {4, 18}, {0, 3}, {0, 5},  {8, 0},
    {8, 6},  {8, 7},  {8, 9},  {8, 16}, {8, 17}, {8, 18}, {0, 6},  {0, 7}, {17, 9}, {0, 9},
    {0, 10}, {0, 11}, {0, 12}, {0, 14}, {0, 15}, {0, 16}, {0, 17}, {0, 18}};

struct TLetterPair
{
    char16_t letter, first, second;
};
constexpr TLetterPair kLetterPairs[] = {
    {0x3133, 0x3131, 0x3145}, {0x3135, 0x3134, 0x3148}, {0x3136, 0x3134, 0x314E},
    {0x313A, 0x3139, 0x3131}, {0x313B, 0x3139, 0x3141}, {0x313C, 0x3139, 0x3142},
    {0x313D, 0x3139, 0x3145}, {0x313E, 0x3139, 0x314C}, {0x313F, 0x3139, 0x314D},
    {0x3140, 0x3139, 0x314E}, {0x3144, 0x3142, 0x3145}};
} // namespace

// A linear scan of the initials; any letter outside the table gives -1.
int fcInitialOfLetter(char16_t ALetter)
{
    for (int i = 0; i < kInitialCount; ++i)
        if (kInitialLetters[i] == ALetter)
            return i;
    return -1;
}

char16_t fcLetterOfInitial(int AnInitial)
{
    return (AnInitial >= 0 && AnInitial < kInitialCount) ? kInitialLetters[AnInitial] : 0;
}

bool fcSplitLetter(char16_t ALetter, char16_t &AFirst_ref, char16_t &ASecond_ref)
{
    for (const TLetterPair &pair : kLetterPairs)
        if (pair.letter == ALetter) {
            AFirst_ref = pair.first;
            ASecond_ref = pair.second;
            return true;
        }
    return false;
}

// Final 0 and out-of-range finals give {0, -1}, so nothing moves. Example: final 9 (ㄺ) gives keep
// 8 (ㄹ) and move 0 (ㄱ), as in 닭 + ㅏ becoming 달가.
void pcSplitFinal(int AnFinal, int &AnKeep_ref, int &AnMoveInitial_ref)
{
    const TFinalSplit split =
        (AnFinal > 0 && AnFinal < kFinalCount) ? kFinalSplits[AnFinal] : TFinalSplit{0, -1};
    AnKeep_ref = split.nKeep;
    AnMoveInitial_ref = split.nMove;
}

// Example: typed 8 (ㄹ) and found 9 (ㄺ) give true, since kFinalSplits[9].nKeep is 8; single finals
// have nKeep 0 and so grow only into themselves.
bool fcFinalGrowsInto(int AnTyped, int AnFound)
{
    if (AnTyped == AnFound)
        return true;
    if (AnFound <= 0 || AnFound >= kFinalCount)
        return false;
    const TFinalSplit split = kFinalSplits[AnFound];
    return split.nKeep != 0 && split.nKeep == AnTyped;
}

} // namespace NQHangul
