#pragma once

#include <QChar>

// The arithmetic of Hangul syllables (U+AC00..U+D7A3) and their letters, and the folding that
// makes text and query compare alike: letter case and the width of full-width Latin and digits
// do not count.
namespace NQHangul {

inline constexpr char16_t kSyllableFirst = 0xAC00;
inline constexpr char16_t kSyllableLast = 0xD7A3;
inline constexpr int kMedialCount = 21;
inline constexpr int kFinalCount = 28;
inline constexpr int kInitialCount = 19;

inline bool fcIsSyllable(char16_t AChar)
{
    return AChar >= kSyllableFirst && AChar <= kSyllableLast;
}
inline int fcInitial(char16_t ASyllable)
{
    return (ASyllable - kSyllableFirst) / (kMedialCount * kFinalCount);
}
inline int fcMedial(char16_t ASyllable)
{
    return (ASyllable - kSyllableFirst) / kFinalCount % kMedialCount;
}
inline int fcFinal(char16_t ASyllable)
{
    return (ASyllable - kSyllableFirst) % kFinalCount;
}
inline char16_t fcSyllable(int AnInitial, int AnMedial, int AnFinal)
{
    return char16_t(kSyllableFirst + (AnInitial * kMedialCount + AnMedial) * kFinalCount + AnFinal);
}

// The initial (0..18) that a consonant letter as typed (U+3131..U+314E) stands for, or -1.
int fcInitialOfLetter(char16_t ALetter);
// The consonant letter of an initial.
char16_t fcLetterOfInitial(int AnInitial);
// A letter of two consonants (ㄳ, ㄺ, ...) as the two letters it is typed with; false for others.
bool fcSplitLetter(char16_t ALetter, char16_t &AFirst_ref, char16_t &ASecond_ref);
// A final (1..27) as the final that stays on its syllable (0 for none) and the initial that
// moves to the next syllable when a vowel follows: 학 + ㅣ becomes 하기, 닭 + ㅏ becomes 달가.
void pcSplitFinal(int AnFinal, int &AnKeep_ref, int &AnMoveInitial_ref);
// True when a typed final may still grow into the final found: ㄹ into ㄺ, ㄱ into ㄳ.
bool fcFinalGrowsInto(int AnTyped, int AnFound);

// The one character as the search compares it: lower case, half width; a lone initial of
// decomposed text as the consonant letter a person types.
inline char16_t fcFold(char16_t AChar)
{
    if (AChar < 0x80)
        return (AChar >= u'A' && AChar <= u'Z') ? char16_t(AChar + 32) : AChar;
    if (fcIsSyllable(AChar))
        return AChar;
    if (AChar >= 0xFF01 && AChar <= 0xFF5E)
        return fcFold(char16_t(AChar - 0xFEE0));
    if (AChar == 0x3000)
        return u' ';
    if (AChar >= 0x1100 && AChar <= 0x1112)
        return fcLetterOfInitial(AChar - 0x1100);
    return QChar(AChar).toCaseFolded().unicode();
}

} // namespace NQHangul
