#pragma once

class QTextEdit;

// The text commands of "편집(&O)" that Qt's editor has no slot for.
class TrvEditCommands
{
public:
    enum TCharCase
    {
        ccUpper,
        ccLower,
        ccTitle,
        ccToggle
    };
    // Changes the letters of the selection (the word at the caret without one), keeping
    // every run's format.
    static void pcCharCase(QTextEdit *AEditor, TCharCase ACase);
    // Ctrl+Enter: a new paragraph that starts on a new page.
    static void pcInsertPageBreak(QTextEdit *AEditor);
    static void pcRemovePageBreak(QTextEdit *AEditor);
    static bool fcHasPageBreak(const QTextEdit *AEditor);
};
