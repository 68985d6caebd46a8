#pragma once

#include <QTextCursor>

#include <functional>

class QTextEdit;

// Ranges the commands work on: the selection, the paragraphs it touches, the fragments
// (runs of one format) inside it.
class TrvSelection
{
public:
    // The editor's cursor widened to whole paragraphs (just the caret's one without selection).
    static QTextCursor fcParagraphs(const QTextEdit *AEditor);
    // Each paragraph touched by ACursor, in order.
    static void pcForEachBlock(const QTextCursor &ACursor,
                               const std::function<void(const QTextBlock &)> &AVisit);
    // Each run of one character format inside the selection of ACursor, clipped to it:
    // position, length, format.
    static void
    pcForEachFragment(const QTextCursor &ACursor,
                      const std::function<void(int, int, const QTextCharFormat &)> &AVisit);
    // The same with the text of each run.
    static void pcForEachFragmentText(
        const QTextCursor &ACursor,
        const std::function<void(int, const QString &, const QTextCharFormat &)> &AVisit);
    // True when every run in the selection passes; without selection the caret's format
    // decides.
    static bool fcAll(const QTextEdit *AEditor,
                      const std::function<bool(const QTextCharFormat &)> &ATest);
    // Merges a character format into the selection as one undo step, or into the format
    // the next typed text takes when nothing is selected.
    static void pcMergeCharFormat(QTextEdit *AEditor, const QTextCharFormat &AFormat);
    static void pcMergeBlockFormat(QTextEdit *AEditor, const QTextBlockFormat &AFormat);
    // Calls AChange for every paragraph touched, as one undo step.
    static void pcChangeBlocks(QTextEdit *AEditor,
                               const std::function<void(QTextBlockFormat &)> &AChange);
};
