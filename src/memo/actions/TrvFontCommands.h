#pragma once

#include <QColor>
#include <QFont>
#include <QTextCharFormat>

class QTextEdit;

// The character commands of "폰트(&F)": each works on the selection as one undo step, or on
// the format of the next typed text when nothing is selected.
class TrvFontCommands
{
public:
    enum TToggle
    {
        tgBold,
        tgItalic,
        tgUnderline,
        tgStrikeout,
        tgOverline,
        tgAllCaps,
        tgSubscript,
        tgSuperscript
    };
    static bool fcIsOn(const QTextCharFormat &AFormat, TToggle AToggle);
    // Switches the property off when all of the selection has it, on otherwise.
    static void pcToggle(QTextEdit *AEditor, TToggle AToggle);
    // Every run of the selection one point larger (or smaller, never below 1).
    static void pcGrow(QTextEdit *AEditor, int AnPoints);
    static void pcSetTextColor(QTextEdit *AEditor, const QColor &AColor);
    // An invalid colour removes the text's background.
    static void pcSetTextBackColor(QTextEdit *AEditor, const QColor &AColor);
    // Line spacing in percent of single spacing (100, 150, 200) for the paragraphs touched.
    static void pcSetLineSpacing(QTextEdit *AEditor, int AnPercent);
    static int fcLineSpacing(const QTextEdit *AEditor); // 0 when not proportional

    // The font the text at the caret shows.
    static QFont fcCurrentFont(const QTextEdit *AEditor);
    // What the extended font dialog edits, and which of it it applies.
    struct TFontSettings
    {
        QFont Font;
        QColor Color;
        QColor BackColor; // invalid: none
        QTextCharFormat::VerticalAlignment VAlign = QTextCharFormat::AlignNormal;
    };
    static TFontSettings fcCurrentSettings(const QTextEdit *AEditor);
    enum TPart
    {
        fpName = 1,
        fpSize = 2,
        fpStyle = 4,
        fpEffects = 8,
        fpColor = 16,
        fpBackColor = 32,
        fpSpacing = 64,
        fpVAlign = 128,
        fpAll = 0xFF
    };
    static QTextCharFormat fcFormat(const TFontSettings &ASettings, int AParts);
    static void pcApply(QTextEdit *AEditor, const TFontSettings &ASettings, int AParts);
};
