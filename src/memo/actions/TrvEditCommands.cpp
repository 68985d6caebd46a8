/*
 * Implements the case-change and page-break editing commands on a QTextEdit. pcCharCase takes the
 * selection, or the word under the caret, and walks its text run by run through TrvSelection. It
 * rewrites each character and then replaces, inside one edit block, only the runs that changed,
 * each with its own format. A page break is a block-format flag: insertion sets
 * PageBreak_AlwaysBefore on a new block, removal clears it on the selected blocks, and
 * fcHasPageBreak reports whether any selected block carries it.
 */
#include "TrvEditCommands.h"

#include "TrvLayoutPause.h"
#include "TrvSelection.h"

#include <QTextBlock>
#include <QTextEdit>

namespace {
// Title case raises only a word's first character and lowers the rest, so "hELLO" becomes "Hello".
// Toggle swaps each letter's case. A case outside the switch leaves the character unchanged.
char32_t fcChangeCase(char32_t AChar, TrvEditCommands::TCharCase ACase, bool AisWordStart)
{
    switch (ACase) {
    case TrvEditCommands::ccUpper:
        return QChar::toUpper(AChar);
    case TrvEditCommands::ccLower:
        return QChar::toLower(AChar);
    case TrvEditCommands::ccTitle:
        return AisWordStart ? QChar::toTitleCase(AChar) : QChar::toLower(AChar);
    case TrvEditCommands::ccToggle:
        return QChar::isUpper(AChar) ? QChar::toLower(AChar) : QChar::toUpper(AChar);
    }
    return AChar;
}

// Apostrophes count as word characters so that title case gives "Don't" and not "Don'T".
bool fcIsWordChar(char32_t AChar)
{
    return QChar::isLetterOrNumber(AChar) || AChar == U'\'' || AChar == U'’';
}
} // namespace

void TrvEditCommands::pcCharCase(QTextEdit *AEditor, TCharCase ACase)
{
    QTextCursor cursor = AEditor->textCursor();
    if (!cursor.hasSelection()) {
        // If the caret touches no word, the selection stays empty and nothing changes.
        cursor.select(QTextCursor::WordUnderCursor);
        if (!cursor.hasSelection())
            return;
    }
    // The word a title case starts: decided by the letter before the selection.
    bool isPrevWord = false;
    // At position 0 there is no character before, so the first character counts as a word start.
    if (cursor.selectionStart() > 0) {
        const QChar before = AEditor->document()->characterAt(cursor.selectionStart() - 1);
        isPrevWord = fcIsWordChar(before.unicode());
    }
    struct TPart
    {
        int nPos, nLength;
        QString strText;
        QTextCharFormat Format;
    };
    QList<TPart> parts;
    TrvSelection::pcForEachFragmentText(
        cursor, [&](int APos, const QString &text, const QTextCharFormat &AF) {
            // The length is kept in UTF-16 units, because document positions count those units.
            const int ALength = int(text.size());
            QString changed;
            changed.reserve(text.size());
            for (qsizetype i = 0; i < text.size(); ++i) {
                char32_t ch = text.at(i).unicode();
                // A surrogate pair is joined into one code point before mapping, so a letter
                // outside the BMP such as U+10428 can map to U+10400.
                if (QChar::isHighSurrogate(ch) && i + 1 < text.size() &&
                    text.at(i + 1).isLowSurrogate()) {
                    ch = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
                    ++i;
                }
                const char32_t c = fcChangeCase(ch, ACase, !isPrevWord);
                // isPrevWord carries over from one run to the next, so a word split over two
                // formats, "he" bold and "llo" plain, is title-cased as one word.
                isPrevWord = fcIsWordChar(ch);
                if (QChar::requiresSurrogates(c)) {
                    changed += QChar(QChar::highSurrogate(c));
                    changed += QChar(QChar::lowSurrogate(c));
                } else {
                    changed += QChar(char16_t(c));
                }
            }
            // Runs whose text does not change are left untouched, with their formats; if no run
            // changes, the method returns.
            if (changed != text)
                parts.append({APos, ALength, changed, AF});
        });
    if (parts.isEmpty())
        return;
    const int nAnchor = cursor.anchor();
    const int nPosition = cursor.position();
    const int nStart = cursor.selectionStart();
    // nShift accumulates the length change. Each mapping yields one code point, so a run's length
    // changes only where a BMP character maps outside the BMP or back.
    int nShift = 0;
    {
        const TrvLayoutPause pause(AEditor);
        cursor.beginEditBlock();
        for (const TPart &part : std::as_const(parts)) {
            // The new text goes in beside the old before the old goes, on the side that keeps
            // the editor's selection around exactly the changed text.
            const int nPos = part.nPos + nShift;
            const int nNew = int(part.strText.size());
            const bool isAtStart = part.nPos == nStart;
            QTextCursor at(AEditor->document());
            // Example: a run at 10 of length 5 that starts the selection gets its new text
            // inserted at 15, then 10..15 is removed. A later run at 20 of length 3 gets its new
            // text at 20, then 23..26 is removed.
            at.setPosition(isAtStart ? nPos + part.nLength : nPos);
            at.insertText(part.strText, part.Format);
            at.setPosition(isAtStart ? nPos : nPos + nNew);
            at.setPosition(isAtStart ? nPos + part.nLength : nPos + nNew + part.nLength,
                           QTextCursor::KeepAnchor);
            at.removeSelectedText();
            nShift += nNew - part.nLength;
        }
        // The edit block makes all the replacements a single undo step.
        cursor.endEditBlock();
    }
    // The same text stays selected. Placing the editor's cursor anew would lay the memo out
    // down to it and scroll there, so that is left for the one case the order above cannot
    // keep: a single run that is the whole selection.
    const bool isForward = nAnchor <= nPosition;
    // In a forward selection the anchor is the start, which stays put, and only the end moves by
    // nShift; in a backward one the anchor is the end.
    const int nNewAnchor = isForward ? nAnchor : nAnchor + nShift;
    const int nNewPosition = isForward ? nPosition + nShift : nPosition;
    const QTextCursor now = AEditor->textCursor();
    // The runs are replaced in place, which normally leaves the editor's own cursor already on the
    // new range.
    if (now.anchor() == nNewAnchor && now.position() == nNewPosition)
        return;
    QTextCursor result(AEditor->document());
    result.setPosition(nNewAnchor);
    result.setPosition(nNewPosition, QTextCursor::KeepAnchor);
    AEditor->setTextCursor(result);
}

void TrvEditCommands::pcInsertPageBreak(QTextEdit *AEditor)
{
    QTextCursor cursor = AEditor->textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // The new block copies the current block's format with the break flag added, so the text after
    // the caret starts a new page. Writing the cursor back afterwards moves the caret past the
    // break.
    QTextBlockFormat fmt = cursor.blockFormat();
    fmt.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(fmt);
    cursor.endEditBlock();
    AEditor->setTextCursor(cursor);
}

void TrvEditCommands::pcRemovePageBreak(QTextEdit *AEditor)
{
    TrvSelection::pcChangeBlocks(AEditor, [](QTextBlockFormat &AFormat) {
        // Only the AlwaysBefore bit is cleared; a PageBreak_AlwaysAfter policy on the same block
        // stays.
        AFormat.setPageBreakPolicy(AFormat.pageBreakPolicy() &
                                   ~QTextFormat::PageBreak_AlwaysBefore);
    });
}

bool TrvEditCommands::fcHasPageBreak(const QTextEdit *AEditor)
{
    bool isFound = false;
    TrvSelection::pcForEachBlock(AEditor->textCursor(), [&](const QTextBlock &ABlock) {
        // Once a block is found, the || keeps the result true for the remaining blocks.
        isFound = isFound ||
                  (ABlock.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    });
    return isFound;
}
