#pragma once

#include <QColor>
#include <QTextFormat>

class QTextEdit;
class QTextFrame;

// The paragraph commands of "단락(&P)", each one undo step over the paragraphs the selection
// touches.
class TrvParaCommands
{
public:
    static void pcSetAlignment(QTextEdit *AEditor, Qt::Alignment AAlign);
    static Qt::Alignment fcAlignment(const QTextEdit *AEditor);
    // Moves the left indent by ADelta pixels, kept between 0 and AnMax.
    static void pcIndent(QTextEdit *AEditor, int ADelta, int AnMax);
    static int fcIndent(const QTextEdit *AEditor);
    static void pcToggleWordWrap(QTextEdit *AEditor);
    static bool fcWordWrap(const QTextEdit *AEditor);
    static void pcSetBackground(QTextEdit *AEditor, const QColor &AColor); // invalid clears

    // Lists: AStyle ListStyleUndefined (0) takes the paragraphs out of any list.
    static QTextListFormat::Style fcListStyle(const QTextEdit *AEditor);
    static void pcSetList(QTextEdit *AEditor, QTextListFormat::Style AStyle, int AnLevel = 1);
    // The menu's two toggles: on with that style, off when the caret's list has it.
    static void pcToggleList(QTextEdit *AEditor, bool AisNumbering);

    // The paragraph dialog's settings.
    struct TParagraph
    {
        Qt::Alignment Align = Qt::AlignLeft;
        double dLeft = 0, dRight = 0, dFirstLine = 0;
        double dBefore = 0, dAfter = 0;
        int nLineHeightType = 0; // QTextBlockFormat::LineHeightTypes
        double dLineHeight = 100;
    };
    static TParagraph fcParagraph(const QTextEdit *AEditor);
    static void pcSetParagraph(QTextEdit *AEditor, const TParagraph &AParagraph);

    // "단락선과 배경": the paragraphs stand in a frame of their own whose border, inner space
    // and colour show on screen and in print and travel with the content file. The frame is
    // marked so that it is known again; removing both border and colour takes it away.
    static constexpr int nParaBoxProperty = QTextFormat::UserProperty + 0x12;
    struct TParaBorder
    {
        QTextFrameFormat::BorderStyle Style = QTextFrameFormat::BorderStyle_None;
        double dWidth = 1;
        QColor Color = Qt::black;
        double dPadding = 4;
        QColor Background; // invalid: none
        bool isEmpty() const
        {
            return Style == QTextFrameFormat::BorderStyle_None && !Background.isValid();
        }
    };
    static QTextFrame *fcParaBox(const QTextEdit *AEditor);
    static TParaBorder fcParaBorder(const QTextEdit *AEditor);
    static void pcSetParaBorder(QTextEdit *AEditor, const TParaBorder &ABorder);
};
