/*
 * Builds the form of a text that the search scans. The constructor stores the text and calls
 * pcCompose only when needsComposing finds conjoining jamo (U+1100..U+11FF) or a combining mark.
 * pcCompose fills FComposed with composed characters and FOffsets with where each one starts in
 * FText; a non-empty FOffsets is what makes fcSearchable and pcToText use the composed form.
 */
#include "TNQSearchText.h"

#include "NQHangul.h"

namespace {
constexpr char16_t kLeadFirst = 0x1100, kLeadLast = 0x1112;
constexpr char16_t kVowelFirst = 0x1161, kVowelLast = 0x1175;
constexpr char16_t kTailFirst = 0x11A8, kTailLast = 0x11C2;

// Combining marks and jamo all lie at or above U+0300, so lower characters are skipped without
// further tests.
bool needsComposing(const QString &AText)
{
    for (const QChar c : AText) {
        const char16_t u = c.unicode();
        if (u < 0x300)
            continue;
        if ((u >= 0x1100 && u <= 0x11FF) || c.isMark())
            return true;
    }
    return false;
}
} // namespace

TNQSearchText::TNQSearchText(const QString &AText) : FText(AText)
{
    FText.squeeze();
    if (needsComposing(FText))
        pcCompose();
}

void TNQSearchText::pcCompose()
{
    const qsizetype n = FText.size();
    FComposed.reserve(n);
    FOffsets.reserve(n);
    // Reading past the end gives 0, so lookaheads need no bounds checks.
    auto at = [&](qsizetype i) { return i < n ? FText.at(i).unicode() : char16_t(0); };
    for (qsizetype i = 0; i < n;) {
        const char16_t c = at(i);
        char16_t syllable = 0;
        qsizetype used = 1;
        // Example: U+1112 followed by U+1161 gives fcSyllable(18, 0, 0) = 0xAC00 + 18 * 21 * 28 =
        // 0xD558, which is 하.
        if (c >= kLeadFirst && c <= kLeadLast && at(i + 1) >= kVowelFirst &&
            at(i + 1) <= kVowelLast) {
            syllable = NQHangul::fcSyllable(c - kLeadFirst, at(i + 1) - kVowelFirst, 0);
            used = 2;
        } else if (NQHangul::fcIsSyllable(c) && NQHangul::fcFinal(c) == 0) {
            syllable = c;
        }
        if (syllable && at(i + used) >= kTailFirst && at(i + used) <= kTailLast) {
            // Trailing consonants from U+11A8 map to finals 1..27: 하 plus U+11AB adds 4, giving
            // 0xD55C, which is 한.
            syllable = char16_t(syllable + at(i + used) - kTailFirst + 1);
            ++used;
        }
        if (syllable) {
            FComposed.append(QChar(syllable));
            // Each composed syllable points back to its first jamo.
            FOffsets.append(int(i));
            i += used;
            continue;
        }
        // Any other letter with the marks that follow it, composed the standard way.
        qsizetype end = i + 1;
        while (end < n && FText.at(end).isMark())
            ++end;
        const QString composed =
            QStringView(FText).mid(i, end - i).toString().normalized(QString::NormalizationForm_C);
        for (const QChar k : composed) {
            FComposed.append(k);
            FOffsets.append(int(i));
        }
        i = end;
    }
    FComposed.squeeze();
    FOffsets.squeeze();
}

void TNQSearchText::pcToText(int AnPos, int AnLength, int &AnTextPos_ref,
                             int &AnTextLength_ref) const
{
    // Nothing was composed, so positions are already those of the text.
    if (FOffsets.isEmpty()) {
        AnTextPos_ref = AnPos;
        AnTextLength_ref = AnLength;
        return;
    }
    const int count = int(FOffsets.size());
    // Clamped to the composed length; the end comes from the next composed character's offset, so
    // a match covers all jamo of its last syllable. Example: 한글 stored as six jamo has offsets 0
    // and 3; position 0, length 1 maps to text 0, length 3.
    const int first = qBound(0, AnPos, count);
    const int last = qBound(first, AnPos + AnLength, count);
    AnTextPos_ref = first < count ? FOffsets.at(first) : int(FText.size());
    const int end = last < count ? FOffsets.at(last) : int(FText.size());
    AnTextLength_ref = end - AnTextPos_ref;
}

// Two bytes per UTF-16 unit, plus the offset list.
qsizetype TNQSearchText::fcBytes() const
{
    return FText.capacity() * 2 + FComposed.capacity() * 2 +
           FOffsets.capacity() * qsizetype(sizeof(int));
}
