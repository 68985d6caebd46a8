#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QTextFormat>

class QTextCursor;
class QTextEdit;

// The memo editor's style sheet: the text styles every memo knows (0 "Normal text" to
// 5 "Jump 2") and its two paragraph styles. Text carries the number of its style in its
// character format, so a style survives the content file like any other format.
class TRVStyle
{
public:
    static constexpr int nDefCodePage = 949; // Korean
    static constexpr int nTextStyleProperty = QTextFormat::UserProperty + 0x10;
    static constexpr int nParaStyleProperty = QTextFormat::UserProperty + 0x11;
    static constexpr int nDefaultFontSize = 10;

    struct TFontInfo
    {
        QString StyleName;
        QString FontName;
        int nSize = nDefaultFontSize;
        bool isBold = false;
        bool isItalic = false;
        bool isUnderline = false;
        QColor Color = Qt::black;
        bool isJump = false;
    };
    struct TParaInfo
    {
        QString StyleName;
        Qt::Alignment Alignment = Qt::AlignLeft;
    };

    static const QList<TFontInfo> &TextStyles();
    static const QList<TParaInfo> &ParaStyles();

    // The character format of a text style, marked with its number.
    static QTextCharFormat fcTextFormat(int AnStyle);
    static QTextBlockFormat fcParaFormat(int AnStyle);
    // The style number text carries, or -1.
    static int fcTextStyleNo(const QTextCharFormat &AFormat);
    // The font the text at the cursor shows: its own settings over its style's over the
    // document's default font.
    static QFont fcFontAt(const QTextCursor &ACursor, const QFont &ADefault);
    // Normal text is what a memo's editor writes by default.
    static void pcApplyTo(QTextEdit *AEditor);
};
