/*
 * Helpers that turn an editor's selection into whole paragraphs or format runs, and apply format
 * changes to them. pcForEachBlock walks every block from the selection's start to its end.
 * pcForEachFragment and pcForEachFragmentText clip each format run of those blocks to the
 * selection, and fcAll and pcChangeBlocks are built on these walks. Each method that edits wraps
 * its change in one edit block while a TrvLayoutPause is held, so a command is a single undo step.
 */
#include "TrvSelection.h"

#include "TrvLayoutPause.h"

#include <QTextBlock>
#include <QTextEdit>

// Extends the selection from the start of the first touched paragraph to the end of the last one,
// without its separator. With a selection 12..30, a block at 10 and a block at 25 of length 10,
// the result runs from 10 to 34. A caret with no selection gets its own paragraph.
QTextCursor TrvSelection::fcParagraphs(const QTextEdit *AEditor)
{
    QTextCursor cursor = AEditor->textCursor();
    const int nStart = cursor.selectionStart();
    const int nEnd = cursor.selectionEnd();
    cursor.setPosition(AEditor->document()->findBlock(nStart).position());
    const QTextBlock last = AEditor->document()->findBlock(nEnd);
    cursor.setPosition(last.position() + qMax(0, last.length() - 1), QTextCursor::KeepAnchor);
    return cursor;
}

void TrvSelection::pcForEachBlock(const QTextCursor &ACursor,
                                  const std::function<void(const QTextBlock &)> &AVisit)
{
    const QTextDocument *doc = ACursor.document();
    // With no selection, start and end find the same block, so only the caret's block is visited.
    // The loop also stops if blocks run out.
    QTextBlock block = doc->findBlock(ACursor.selectionStart());
    const QTextBlock last = doc->findBlock(ACursor.selectionEnd());
    for (; block.isValid(); block = block.next()) {
        AVisit(block);
        if (block == last)
            break;
    }
}

void TrvSelection::pcForEachFragment(
    const QTextCursor &ACursor,
    const std::function<void(int, int, const QTextCharFormat &)> &AVisit)
{
    const int nStart = ACursor.selectionStart();
    const int nEnd = ACursor.selectionEnd();
    pcForEachBlock(ACursor, [&](const QTextBlock &ABlock) {
        for (auto it = ABlock.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment at 20 of length 10 and a selection 25..40 give nFrom 25 and nTo 30, a
            // visit of length 5. Empty overlaps are skipped, so a bare caret visits nothing.
            const int nFrom = qMax(nStart, fragment.position());
            const int nTo = qMin(nEnd, fragment.position() + fragment.length());
            if (nFrom < nTo)
                AVisit(nFrom, nTo - nFrom, fragment.charFormat());
        }
    });
}

void TrvSelection::pcForEachFragmentText(
    const QTextCursor &ACursor,
    const std::function<void(int, const QString &, const QTextCharFormat &)> &AVisit)
{
    const int nStart = ACursor.selectionStart();
    const int nEnd = ACursor.selectionEnd();
    pcForEachBlock(ACursor, [&](const QTextBlock &ABlock) {
        for (auto it = ABlock.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int nFrom = qMax(nStart, fragment.position());
            const int nTo = qMin(nEnd, fragment.position() + fragment.length());
            // The offsets into the fragment text are relative to its start: the example above
            // takes 5 characters from offset 5.
            if (nFrom < nTo)
                AVisit(nFrom, fragment.text().mid(nFrom - fragment.position(), nTo - nFrom),
                       fragment.charFormat());
        }
    });
}

bool TrvSelection::fcAll(const QTextEdit *AEditor,
                         const std::function<bool(const QTextCharFormat &)> &ATest)
{
    const QTextCursor cursor = AEditor->textCursor();
    // Without a selection, the test runs on the format that typed text would get. With a
    // selection, a single failing run makes the answer false.
    if (!cursor.hasSelection())
        return ATest(AEditor->currentCharFormat());
    bool isAll = true;
    pcForEachFragment(
        cursor, [&](int, int, const QTextCharFormat &AFormat) { isAll = isAll && ATest(AFormat); });
    return isAll;
}

void TrvSelection::pcMergeCharFormat(QTextEdit *AEditor, const QTextCharFormat &AFormat)
{
    QTextCursor cursor = AEditor->textCursor();
    // With no selection, the merge only changes the format for the next typed text and leaves the
    // document alone.
    if (!cursor.hasSelection()) {
        AEditor->mergeCurrentCharFormat(AFormat);
        return;
    }
    const TrvLayoutPause pause(AEditor);
    cursor.beginEditBlock();
    cursor.mergeCharFormat(AFormat);
    cursor.endEditBlock();
}

void TrvSelection::pcMergeBlockFormat(QTextEdit *AEditor, const QTextBlockFormat &AFormat)
{
    QTextCursor cursor = AEditor->textCursor();
    const TrvLayoutPause pause(AEditor);
    cursor.beginEditBlock();
    cursor.mergeBlockFormat(AFormat);
    cursor.endEditBlock();
}

void TrvSelection::pcChangeBlocks(QTextEdit *AEditor,
                                  const std::function<void(QTextBlockFormat &)> &AChange)
{
    QTextCursor cursor = AEditor->textCursor();
    const TrvLayoutPause pause(AEditor);
    cursor.beginEditBlock();
    pcForEachBlock(cursor, [&](const QTextBlock &ABlock) {
        QTextBlockFormat fmt = ABlock.blockFormat();
        const QTextBlockFormat before = fmt;
        AChange(fmt);
        // Blocks the change leaves equal are not rewritten; centring an already centred paragraph
        // adds no edit for it.
        if (fmt == before)
            return;
        // A cursor placed in the block sets the format of that block alone.
        QTextCursor at(ABlock);
        at.setBlockFormat(fmt);
    });
    cursor.endEditBlock();
}
