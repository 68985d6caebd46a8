#include "TrvParaCommands.h"

#include "TrvLayoutPause.h"
#include "TrvSelection.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>

namespace {
constexpr double nBoxMargin = 2;

QTextFrameFormat fcBoxFormat(const TrvParaCommands::TParaBorder &ABorder, QTextFrameFormat AFormat)
{
    AFormat.setProperty(TrvParaCommands::nParaBoxProperty, true);
    AFormat.setBorderStyle(ABorder.Style);
    AFormat.setBorder(ABorder.Style == QTextFrameFormat::BorderStyle_None ? 0 : ABorder.dWidth);
    AFormat.setBorderBrush(ABorder.Color);
    AFormat.setPadding(ABorder.dPadding);
    AFormat.setMargin(nBoxMargin);
    if (ABorder.Background.isValid())
        AFormat.setBackground(ABorder.Background);
    else
        AFormat.clearBackground();
    return AFormat;
}

// Takes a paragraph box away and leaves its paragraphs where it stood.
void pcUnwrap(QTextFrame *AFrame)
{
    QTextCursor inner(AFrame->document());
    inner.setPosition(AFrame->firstPosition());
    inner.setPosition(AFrame->lastPosition(), QTextCursor::KeepAnchor);
    const QTextDocumentFragment content = inner.selection();
    QTextCursor whole(AFrame->document());
    whole.setPosition(AFrame->firstPosition() - 1);
    whole.setPosition(AFrame->lastPosition() + 1, QTextCursor::KeepAnchor);
    whole.removeSelectedText();
    whole.insertFragment(content);
}
// Qt opens a frame by splitting the first paragraph: its text goes into the box with plain
// formats, and its own formats stay behind on an empty paragraph before the box (a list item
// left an empty bullet there, a centred paragraph came out left-aligned). The first paragraph
// takes its formats back, and the empty one goes; only at the start of a frame or a table
// cell, where Qt needs a paragraph before the box, it stays, as a plain one.
void pcMendBefore(QTextFrame *ABox, const QTextBlockFormat &AFormat,
                  const QTextCharFormat &ACharFormat)
{
    QTextDocument *doc = ABox->document();
    QTextCursor inner = ABox->firstCursorPosition();
    inner.setBlockFormat(AFormat);
    inner.setBlockCharFormat(ACharFormat);
    const QTextBlock empty = doc->findBlock(ABox->firstPosition() - 1);
    if (!empty.isValid() || empty.length() != 1 ||
        doc->frameAt(empty.position()) != ABox->parentFrame())
        return;
    QTextCursor at(empty);
    const QTextBlock previous = empty.previous();
    if (previous.isValid() && doc->frameAt(previous.position()) == ABox->parentFrame()) {
        at.setBlockFormat(previous.blockFormat());
        at.setBlockCharFormat(previous.charFormat());
        const int nCharacters = doc->characterCount();
        at.deletePreviousChar(); // refused at the start of a table cell
        if (doc->characterCount() < nCharacters)
            return;
    }
    at.setBlockFormat(QTextBlockFormat());
}

// Boxing a paragraph leaves its end behind as an empty paragraph after the box; the
// paragraph that followed takes that place with its own formats (a list item stays in its
// list), unless it stands in another frame, where the empty paragraph stays.
void pcDropEmptyAfter(QTextFrame *AFrame)
{
    QTextDocument *doc = AFrame->document();
    const QTextBlock empty = doc->findBlock(AFrame->lastPosition() + 1);
    const QTextBlock next = empty.next();
    if (!empty.isValid() || empty.length() != 1 || !next.isValid() ||
        doc->frameAt(next.position()) != AFrame->parentFrame() ||
        doc->frameAt(empty.position()) != AFrame->parentFrame())
        return;
    QTextCursor c(empty);
    c.setBlockFormat(next.blockFormat());
    c.setBlockCharFormat(next.charFormat());
    c.deleteChar();
}
} // namespace

void TrvParaCommands::pcSetAlignment(QTextEdit *AEditor, Qt::Alignment AAlign)
{
    TrvSelection::pcChangeBlocks(
        AEditor, [AAlign](QTextBlockFormat &AFormat) { AFormat.setAlignment(AAlign); });
}

Qt::Alignment TrvParaCommands::fcAlignment(const QTextEdit *AEditor)
{
    const Qt::Alignment align = AEditor->textCursor().blockFormat().alignment();
    return align & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
}

void TrvParaCommands::pcIndent(QTextEdit *AEditor, int ADelta, int AnMax)
{
    TrvSelection::pcChangeBlocks(AEditor, [ADelta, AnMax](QTextBlockFormat &AFormat) {
        AFormat.setLeftMargin(qBound(0.0, AFormat.leftMargin() + ADelta, double(AnMax)));
    });
}

int TrvParaCommands::fcIndent(const QTextEdit *AEditor)
{
    return qRound(AEditor->textCursor().blockFormat().leftMargin());
}

void TrvParaCommands::pcToggleWordWrap(QTextEdit *AEditor)
{
    const bool isWrap = !fcWordWrap(AEditor);
    TrvSelection::pcChangeBlocks(
        AEditor, [isWrap](QTextBlockFormat &AFormat) { AFormat.setNonBreakableLines(!isWrap); });
}

bool TrvParaCommands::fcWordWrap(const QTextEdit *AEditor)
{
    return !AEditor->textCursor().blockFormat().nonBreakableLines();
}

void TrvParaCommands::pcSetBackground(QTextEdit *AEditor, const QColor &AColor)
{
    TrvSelection::pcChangeBlocks(AEditor, [AColor](QTextBlockFormat &AFormat) {
        if (AColor.isValid())
            AFormat.setBackground(AColor);
        else
            AFormat.clearBackground();
    });
}

QTextListFormat::Style TrvParaCommands::fcListStyle(const QTextEdit *AEditor)
{
    const QTextList *list = AEditor->textCursor().currentList();
    return list ? list->format().style() : QTextListFormat::ListStyleUndefined;
}

void TrvParaCommands::pcSetList(QTextEdit *AEditor, QTextListFormat::Style AStyle, int AnLevel)
{
    QTextCursor cursor = AEditor->textCursor();
    const TrvLayoutPause pause(AEditor);
    cursor.beginEditBlock();
    if (AStyle == QTextListFormat::ListStyleUndefined) {
        TrvSelection::pcForEachBlock(cursor, [](const QTextBlock &ABlock) {
            if (QTextList *list = ABlock.textList()) {
                list->remove(ABlock);
                QTextCursor at(ABlock);
                QTextBlockFormat fmt = ABlock.blockFormat();
                fmt.setIndent(0);
                at.setBlockFormat(fmt);
            }
        });
    } else {
        QTextListFormat fmt;
        fmt.setStyle(AStyle);
        fmt.setIndent(qMax(1, AnLevel));
        QTextList *list = cursor.currentList();
        QTextCursor range = TrvSelection::fcParagraphs(AEditor);
        // One list for the paragraphs touched: the caret's own, restyled, or a new one.
        if (list && !range.hasSelection()) {
            list->setFormat(fmt);
        } else {
            QTextList *created = range.createList(fmt);
            Q_UNUSED(created);
        }
    }
    cursor.endEditBlock();
}

void TrvParaCommands::pcToggleList(QTextEdit *AEditor, bool AisNumbering)
{
    const QTextListFormat::Style style =
        AisNumbering ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
    pcSetList(AEditor, fcListStyle(AEditor) == style ? QTextListFormat::ListStyleUndefined : style);
}

TrvParaCommands::TParagraph TrvParaCommands::fcParagraph(const QTextEdit *AEditor)
{
    const QTextBlockFormat fmt = AEditor->textCursor().blockFormat();
    TParagraph p;
    p.Align = fcAlignment(AEditor);
    if (!p.Align)
        p.Align = Qt::AlignLeft;
    p.dLeft = fmt.leftMargin();
    p.dRight = fmt.rightMargin();
    p.dFirstLine = fmt.textIndent();
    p.dBefore = fmt.topMargin();
    p.dAfter = fmt.bottomMargin();
    p.nLineHeightType = fmt.lineHeightType();
    p.dLineHeight = fmt.lineHeightType() == QTextBlockFormat::SingleHeight ? 100 : fmt.lineHeight();
    return p;
}

void TrvParaCommands::pcSetParagraph(QTextEdit *AEditor, const TParagraph &AParagraph)
{
    TrvSelection::pcChangeBlocks(AEditor, [&AParagraph](QTextBlockFormat &AFormat) {
        AFormat.setAlignment(AParagraph.Align);
        AFormat.setLeftMargin(AParagraph.dLeft);
        AFormat.setRightMargin(AParagraph.dRight);
        AFormat.setTextIndent(AParagraph.dFirstLine);
        AFormat.setTopMargin(AParagraph.dBefore);
        AFormat.setBottomMargin(AParagraph.dAfter);
        AFormat.setLineHeight(AParagraph.dLineHeight, AParagraph.nLineHeightType);
    });
}

QTextFrame *TrvParaCommands::fcParaBox(const QTextEdit *AEditor)
{
    for (QTextFrame *frame = AEditor->textCursor().currentFrame(); frame;
         frame = frame->parentFrame())
        if (frame->frameFormat().boolProperty(nParaBoxProperty))
            return frame;
    return nullptr;
}

TrvParaCommands::TParaBorder TrvParaCommands::fcParaBorder(const QTextEdit *AEditor)
{
    TParaBorder border;
    const QTextFrame *box = fcParaBox(AEditor);
    if (!box)
        return border;
    const QTextFrameFormat fmt = box->frameFormat();
    border.Style = fmt.borderStyle();
    border.dWidth = fmt.border() > 0 ? fmt.border() : 1;
    border.Color = fmt.borderBrush().color();
    border.dPadding = fmt.padding();
    if (fmt.background().style() != Qt::NoBrush)
        border.Background = fmt.background().color();
    return border;
}

void TrvParaCommands::pcSetParaBorder(QTextEdit *AEditor, const TParaBorder &ABorder)
{
    QTextCursor cursor = AEditor->textCursor();
    const TrvLayoutPause pause(AEditor);
    cursor.beginEditBlock();
    if (QTextFrame *box = fcParaBox(AEditor)) {
        if (ABorder.isEmpty())
            pcUnwrap(box);
        else
            box->setFrameFormat(fcBoxFormat(ABorder, box->frameFormat()));
    } else if (!ABorder.isEmpty()) {
        QTextCursor range = TrvSelection::fcParagraphs(AEditor);
        // A box holds whole paragraphs of one frame; a selection reaching into a table or
        // another box boxes the paragraphs of the caret's frame only.
        if (range.document()->frameAt(range.selectionStart()) !=
            range.document()->frameAt(range.selectionEnd())) {
            QTextCursor caret = AEditor->textCursor();
            caret.clearSelection();
            range = caret;
            range.movePosition(QTextCursor::StartOfBlock);
            range.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        }
        const QTextBlock first = range.document()->findBlock(range.selectionStart());
        const QTextBlockFormat firstFormat = first.blockFormat();
        const QTextCharFormat firstCharFormat = first.charFormat();
        QTextFrame *box = range.insertFrame(fcBoxFormat(ABorder, QTextFrameFormat()));
        pcMendBefore(box, firstFormat, firstCharFormat);
        pcDropEmptyAfter(box);
    }
    cursor.endEditBlock();
}
