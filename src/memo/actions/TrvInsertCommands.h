#pragma once

#include <QByteArray>
#include <QString>
#include <QTextCursor>
#include <QTextFormat>
#include <QTextLength>

class QTextDocument;

// The document side of the "삽입" commands: files, pictures, lines, links and symbols put
// into a memo's document at a cursor, and the objects (pictures, lines) whose properties
// the properties dialog edits. Each change is one undo step. No widgets.
class TrvInsertCommands
{
public:
    // What a file brought into a memo is read as.
    enum TFileKind
    {
        fkText,
        fkHtml,
        fkMarkdown,
        fkPicture,
        fkMemo, // the program's own content file
        fkUnknown
    };
    struct TInsertResult
    {
        bool isOK = false;
        QString strError; // Korean, for the user
        explicit operator bool() const { return isOK; }
    };

    // Files larger than this are not brought in whole into a memo.
    static constexpr qint64 nMaxFileBytes = 64 * 1024 * 1024;

    // The kind of a file by its contents first (pictures, content files), then its name.
    static TFileKind fcFileKind(const QString &APath, const QByteArray &ABytes);
    // Inserts the file at ACursor (replacing its selection); on failure nothing changes.
    // Pictures wider than AnMaxPictureWidth (when > 0) are shown at that width.
    static TInsertResult fcInsertFile(QTextCursor &ACursor, const QString &APath,
                                      int AnMaxPictureWidth = 0);
    // A picture from its encoded bytes, kept as they are; aligned to the text's baseline.
    static TInsertResult fcInsertPicture(QTextCursor &ACursor, const QByteArray &ABytes,
                                         int AnMaxPictureWidth = 0);
    // Text from a file's bytes: UTF-8 or UTF-16 (with its mark) or the Korean code page;
    // null when the bytes are no text.
    static QString fcDecodeText(const QByteArray &ABytes);
    // An HTML page's text, in the encoding its head names when it names one.
    static QString fcDecodeHtml(const QByteArray &ABytes);

    // A horizontal line across the memo in a paragraph of its own; the caret goes to the
    // paragraph after it.
    static void pcInsertHLine(QTextCursor &ACursor);
    static bool fcIsHLine(const QTextBlockFormat &AFormat);
    static QTextLength fcHLineWidth(const QTextBlockFormat &AFormat);
    static void pcSetHLineWidth(QTextCursor &ACursor, const QTextLength &AWidth);
    // An empty paragraph that directly follows a table.
    static bool fcIsRightAfterTable(const QTextBlock &ABlock);

    // The link the cursor is in, or that its selection lies in: its whole text selected.
    // A null cursor when there is none.
    static QTextCursor fcLinkAt(const QTextCursor &ACursor);
    // Inserts a link (with ACursor's selection replaced), or changes the link ACursor selects
    // as fcLinkAt returns it: its text and target; an empty target makes it plain text again.
    static void pcSetLink(QTextCursor &ACursor, const QString &AText, const QString &ATarget);
    // Makes the selection a link as it stands, pictures and paragraphs included; the caret
    // goes after it.
    static void pcLinkSelection(QTextCursor &ACursor, const QString &ATarget);

    // Inserts a symbol (a character, maybe outside the basic plane) in the caret's format.
    static void pcInsertSymbol(QTextCursor &ACursor, const QString &ASymbol);

    // The picture selected alone, or just after or just before the caret: a cursor that
    // selects it; null when there is none.
    static QTextCursor fcPictureAt(const QTextCursor &ACursor);
    // Size (pixels; 0 = the picture's own) and vertical alignment of the picture APicture
    // selects.
    static void pcSetPictureFormat(QTextCursor &APicture, double AdWidth, double AdHeight,
                                   QTextCharFormat::VerticalAlignment AAlign);
};
