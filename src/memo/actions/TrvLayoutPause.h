#pragma once

#include <QSizeF>
#include <QtGlobal>

class QTextEdit;

// Holds a large memo's layout back while a command changes much of its text. Qt lays out the
// whole changed range at once after each change (a second per few megabytes); with the
// layout paused the document is laid out afresh afterwards, only as far as the view needs at
// once and the rest in the background. The view keeps showing the same text.
class TrvLayoutPause
{
public:
    // Pauses only for a document of at least this many characters.
    static constexpr int nMinCharacters = 200000;

    // AnIncoming: characters the command is about to bring in (a paste), counted with the
    // document's own.
    explicit TrvLayoutPause(QTextEdit *AEditor, qsizetype AnIncoming = 0);
    ~TrvLayoutPause();
    TrvLayoutPause(const TrvLayoutPause &) = delete;
    TrvLayoutPause &operator=(const TrvLayoutPause &) = delete;
    // False for a memo too small to need it.
    bool isActive() const { return FEditor != nullptr; }

private:
    void pcShowTop();

    QTextEdit *FEditor = nullptr;
    QSizeF FPageSize;
    int FnScroll = 0;
    int FnTopPosition = 0; // the text at the top of the view stays there
    int FnTopOffset = 0;   // how far above the view's top that text's line begins
    int FnBottomPosition = 0;
};
