#pragma once

#include <QString>

// What a person typed into the search field, ready to be looked for the way Korean phone
// contacts search:
//  - letter case and full-width Latin and digits do not count;
//  - a consonant letter stands for any syllable that starts with it (ㅎㄱ finds 한글, 회계;
//    한ㄱ finds 한글);
//  - the last syllable may still be in composition: 하 already finds 한, and 학 finds 하기,
//    since the next vowel would move its ㄱ on.
class TNQSearchQuery
{
public:
    struct TMatch
    {
        int nPos = -1;
        int nLength = 0;
        bool isLiteral = false; // every character found as typed, no consonant standing in
        explicit operator bool() const { return nPos >= 0; }
    };

    TNQSearchQuery() = default;
    explicit TNQSearchQuery(const QString &AText);

    bool fcIsEmpty() const { return FQuery.isEmpty(); }
    // The first place at or after AnFrom where the text holds the query.
    TMatch fcFind(QStringView AText, int AnFrom = 0) const;

private:
    // Characters matched at APos, or 0 when the query does not start there.
    int fcMatchAt(QStringView AText, qsizetype APos, bool &AisLiteral_ref) const;
    static bool fcCharMatches(char16_t AQuery, char16_t AText, bool &AisLiteral_ref);
    int fcLastMatches(QStringView AText, qsizetype APos, bool &AisLiteral_ref) const;

    QString FQuery; // folded; letters of two consonants split in two
};
