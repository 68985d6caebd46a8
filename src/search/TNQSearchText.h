#pragma once

#include <QList>
#include <QString>

// A text as the search reads it. Hangul stored decomposed (as files synced from some systems
// carry it) and other decomposed letters are composed, so that 한 in three letters is found
// as 한; the text itself is kept as it is, and a place found in the composed form leads back
// to the same characters in it. Only a text that needed composing keeps a second copy.
class TNQSearchText
{
public:
    TNQSearchText() = default;
    explicit TNQSearchText(const QString &AText);

    const QString &fcText() const { return FText; }
    // What the search scans: the text itself unless it had to be composed.
    const QString &fcSearchable() const { return FOffsets.isEmpty() ? FText : FComposed; }
    // A range of fcSearchable() as the range of fcText() that holds the same characters.
    void pcToText(int AnPos, int AnLength, int &AnTextPos_ref, int &AnTextLength_ref) const;
    // Bytes held, for the memory figures.
    qsizetype fcBytes() const;

private:
    void pcCompose();

    QString FText;
    QString FComposed;
    QList<int> FOffsets; // per character of FComposed, where it starts in FText
};
