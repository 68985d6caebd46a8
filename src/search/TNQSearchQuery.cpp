#include "TNQSearchQuery.h"

#include "NQHangul.h"
#include "TNQSearchText.h"

using namespace NQHangul;

TNQSearchQuery::TNQSearchQuery(const QString &AText)
{
    const TNQSearchText composed(AText.trimmed());
    for (const QChar c : composed.fcSearchable()) {
        const char16_t folded = fcFold(c.unicode());
        char16_t first = 0, second = 0;
        // ㄱ then ㅅ may reach the field as the one letter ㄳ.
        if (fcSplitLetter(folded, first, second)) {
            FQuery.append(QChar(first));
            FQuery.append(QChar(second));
        } else {
            FQuery.append(QChar(folded));
        }
    }
}

TNQSearchQuery::TMatch TNQSearchQuery::fcFind(QStringView AText, int AnFrom) const
{
    TMatch match;
    if (FQuery.isEmpty())
        return match;
    const char16_t head = FQuery.front().unicode();
    const int headInitial = fcInitialOfLetter(head);
    // A lone syllable may still be in composition: any syllable of its initial may match.
    const int headSyllableInitial =
        (FQuery.size() == 1 && fcIsSyllable(head)) ? fcInitial(head) : -1;
    const qsizetype n = AText.size();
    for (qsizetype i = qMax(0, AnFrom); i < n; ++i) {
        // A quick look at the first character spares the full test at most places.
        const char16_t t = fcFold(AText[i].unicode());
        if (t != head && !(headInitial >= 0 && fcIsSyllable(t) && fcInitial(t) == headInitial) &&
            !(headSyllableInitial >= 0 && fcIsSyllable(t) && fcInitial(t) == headSyllableInitial))
            continue;
        bool isLiteral = true;
        const int length = fcMatchAt(AText, i, isLiteral);
        if (length > 0) {
            match.nPos = int(i);
            match.nLength = length;
            match.isLiteral = isLiteral;
            return match;
        }
    }
    return match;
}

int TNQSearchQuery::fcMatchAt(QStringView AText, qsizetype APos, bool &AisLiteral_ref) const
{
    const qsizetype n = AText.size();
    const qsizetype last = FQuery.size() - 1;
    qsizetype k = APos;
    for (qsizetype j = 0; j < last; ++j, ++k) {
        if (k >= n ||
            !fcCharMatches(FQuery[j].unicode(), fcFold(AText[k].unicode()), AisLiteral_ref))
            return 0;
    }
    const int tail = fcLastMatches(AText, k, AisLiteral_ref);
    return tail ? int(k - APos) + tail : 0;
}

bool TNQSearchQuery::fcCharMatches(char16_t AQuery, char16_t AText, bool &AisLiteral_ref)
{
    if (AQuery == AText)
        return true;
    const int initial = fcInitialOfLetter(AQuery);
    if (initial >= 0 && fcIsSyllable(AText) && fcInitial(AText) == initial) {
        AisLiteral_ref = false;
        return true;
    }
    return false;
}

// The last character of the query: a syllable may still be in composition.
int TNQSearchQuery::fcLastMatches(QStringView AText, qsizetype APos, bool &AisLiteral_ref) const
{
    if (APos >= AText.size())
        return 0;
    const char16_t q = FQuery.back().unicode();
    const char16_t t = fcFold(AText[APos].unicode());
    if (fcCharMatches(q, t, AisLiteral_ref))
        return 1;
    if (!fcIsSyllable(q) || !fcIsSyllable(t))
        return 0;
    if (fcInitial(q) != fcInitial(t) || fcMedial(q) != fcMedial(t))
        return 0;
    const int typed = fcFinal(q);
    // 하 finds 한, 갈 finds 갉: more letters may still come.
    if (typed == 0 || fcFinalGrowsInto(typed, fcFinal(t))) {
        AisLiteral_ref = false;
        return 1;
    }
    // 학 finds 하기, 닭 finds 달걀: the final may yet start the next syllable.
    int keep = 0, moved = -1;
    pcSplitFinal(typed, keep, moved);
    if (fcFinal(t) != keep || APos + 1 >= AText.size())
        return 0;
    const char16_t next = fcFold(AText[APos + 1].unicode());
    if ((fcIsSyllable(next) && fcInitial(next) == moved) || next == fcLetterOfInitial(moved)) {
        AisLiteral_ref = false;
        return 2;
    }
    return 0;
}
