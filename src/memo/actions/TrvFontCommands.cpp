/*
 * Implements the character and paragraph commands of the font menu on a QTextEdit: toggles,
 * point-size steps, colours, line spacing, and applying the extended dialog's settings. Most
 * commands build a format that carries only the properties they change and hand it to
 * TrvSelection, which applies it to the selection or, with none, to the caret. Growing and
 * removing a background walk the selection's fragments themselves, inside one edit block, while a
 * TrvLayoutPause is alive. fcFormat writes only the chosen parts, so a run's other properties
 * survive the merge. Every point size written here is clamped to 1..1638.
 */
#include "TrvFontCommands.h"

#include "TRVStyle.h"
#include "TrvLayoutPause.h"
#include "TrvSelection.h"

#include <QTextBlock>
#include <QTextEdit>

namespace {
// Bounds for every point size this file writes; qBound keeps sizes inside them.
constexpr int nMinPointSize = 1;
constexpr int nMaxPointSize = 1638;

// Used only for the two script toggles; any toggle other than subscript maps to superscript.
QTextCharFormat::VerticalAlignment fcScriptOf(TrvFontCommands::TToggle AToggle)
{
    return AToggle == TrvFontCommands::tgSubscript ? QTextCharFormat::AlignSubScript
                                                   : QTextCharFormat::AlignSuperScript;
}

int fcPointSize(const QTextCharFormat &AFormat, const QFont &ADefault)
{
    // Properties the format does not set come from the document's default font; when pointSize()
    // is not positive, the rounded pointSizeF() is used instead.
    const QFont font = AFormat.font().resolve(ADefault);
    return font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
}
} // namespace

bool TrvFontCommands::fcIsOn(const QTextCharFormat &AFormat, TToggle AToggle)
{
    switch (AToggle) {
    case tgBold:
        // Any weight at or above Bold counts as on, so heavier weights read as bold too.
        return AFormat.fontWeight() >= QFont::Bold;
    case tgItalic:
        return AFormat.fontItalic();
    case tgUnderline:
        return AFormat.fontUnderline();
    case tgStrikeout:
        return AFormat.fontStrikeOut();
    case tgOverline:
        return AFormat.fontOverline();
    case tgAllCaps:
        return AFormat.fontCapitalization() == QFont::AllUppercase;
    case tgSubscript:
    case tgSuperscript:
        // Each script toggle checks only its own alignment, so superscript text reads as off for
        // the subscript toggle.
        return AFormat.verticalAlignment() == fcScriptOf(AToggle);
    }
    return false;
}

void TrvFontCommands::pcToggle(QTextEdit *AEditor, TToggle AToggle)
{
    // isOn is the new state: off only when the whole selection already has the property. A
    // half-bold selection gives fcAll false, so the whole selection becomes bold.
    const bool isOn = !TrvSelection::fcAll(
        AEditor, [AToggle](const QTextCharFormat &AFormat) { return fcIsOn(AFormat, AToggle); });
    // The format carries only the toggled property, so the merge leaves every other property of
    // each run as it is.
    QTextCharFormat fmt;
    switch (AToggle) {
    case tgBold:
        // Off is written as an explicit Normal weight, not as a removed property.
        fmt.setFontWeight(isOn ? QFont::Bold : QFont::Normal);
        break;
    case tgItalic:
        fmt.setFontItalic(isOn);
        break;
    case tgUnderline:
        fmt.setFontUnderline(isOn);
        break;
    case tgStrikeout:
        fmt.setFontStrikeOut(isOn);
        break;
    case tgOverline:
        fmt.setFontOverline(isOn);
        break;
    case tgAllCaps:
        fmt.setFontCapitalization(isOn ? QFont::AllUppercase : QFont::MixedCase);
        break;
    case tgSubscript:
    case tgSuperscript:
        // Turning subscript on over superscript text replaces the superscript, since one alignment
        // property holds both.
        fmt.setVerticalAlignment(isOn ? fcScriptOf(AToggle) : QTextCharFormat::AlignNormal);
        break;
    }
    TrvSelection::pcMergeCharFormat(AEditor, fmt);
}

void TrvFontCommands::pcGrow(QTextEdit *AEditor, int AnPoints)
{
    const QFont base = AEditor->document()->defaultFont();
    QTextCursor cursor = AEditor->textCursor();
    // Without a selection only the format for the next typed text changes: a caret in 12-point
    // text with AnPoints 1 gives 13.
    if (!cursor.hasSelection()) {
        QTextCharFormat fmt;
        fmt.setFontPointSize(qBound(nMinPointSize,
                                    fcPointSize(AEditor->currentCharFormat(), base) + AnPoints,
                                    nMaxPointSize));
        AEditor->mergeCurrentCharFormat(fmt);
        return;
    }
    // Runs of one size are changed together: a long text of one size is one change.
    struct TRun
    {
        // A half-open range [nFrom, nTo) of document positions and the size shared by all of it.
        int nFrom, nTo, nSize;
    };
    QList<TRun> runs;
    // Adjacent fragments of equal resolved size join one run: 10..15 at 12pt and 15..20 at 12pt
    // become 10..20, and 20..25 at 14pt starts a new run. All runs are collected before any format
    // changes.
    TrvSelection::pcForEachFragment(cursor, [&](int APos, int ALength, const QTextCharFormat &AF) {
        const int nSize = fcPointSize(AF, base);
        if (!runs.isEmpty() && runs.last().nTo == APos && runs.last().nSize == nSize)
            runs.last().nTo = APos + ALength;
        else
            runs.append({APos, APos + ALength, nSize});
    });
    const TrvLayoutPause pause(AEditor);
    // The edit block makes all the run changes one undo step.
    cursor.beginEditBlock();
    for (const TRun &run : std::as_const(runs)) {
        // A separate cursor per run leaves the editor's own cursor and selection untouched.
        QTextCursor part(AEditor->document());
        part.setPosition(run.nFrom);
        part.setPosition(run.nTo, QTextCursor::KeepAnchor);
        QTextCharFormat fmt;
        // Each run moves from its own size, so runs of 12 and 14 become 13 and 15, and 1 with
        // AnPoints -1 stays 1.
        fmt.setFontPointSize(qBound(nMinPointSize, run.nSize + AnPoints, nMaxPointSize));
        part.mergeCharFormat(fmt);
    }
    cursor.endEditBlock();
}

void TrvFontCommands::pcSetTextColor(QTextEdit *AEditor, const QColor &AColor)
{
    QTextCharFormat fmt;
    fmt.setForeground(AColor);
    TrvSelection::pcMergeCharFormat(AEditor, fmt);
}

void TrvFontCommands::pcSetTextBackColor(QTextEdit *AEditor, const QColor &AColor)
{
    // A valid colour is merged like any other property.
    if (AColor.isValid()) {
        QTextCharFormat fmt;
        fmt.setBackground(AColor);
        TrvSelection::pcMergeCharFormat(AEditor, fmt);
        return;
    }
    QTextCursor cursor = AEditor->textCursor();
    if (!cursor.hasSelection()) {
        // With no selection, the background is cleared from the caret format, so only the next
        // typed text loses it.
        QTextCharFormat fmt = AEditor->currentCharFormat();
        fmt.clearBackground();
        AEditor->setCurrentCharFormat(fmt);
        return;
    }
    // Merging cannot remove a property, so each fragment that has a background is rewritten with a
    // full copy of its format minus the background; fragments without one are skipped.
    const TrvLayoutPause pause(AEditor);
    cursor.beginEditBlock();
    TrvSelection::pcForEachFragment(cursor, [&](int APos, int ALength, const QTextCharFormat &AF) {
        if (!AF.hasProperty(QTextFormat::BackgroundBrush))
            return;
        QTextCharFormat fmt = AF;
        fmt.clearBackground();
        QTextCursor part(AEditor->document());
        part.setPosition(APos);
        part.setPosition(APos + ALength, QTextCursor::KeepAnchor);
        part.setCharFormat(fmt);
    });
    cursor.endEditBlock();
}

void TrvFontCommands::pcSetLineSpacing(QTextEdit *AEditor, int AnPercent)
{
    TrvSelection::pcChangeBlocks(AEditor, [AnPercent](QTextBlockFormat &AFormat) {
        // Single spacing is stored as SingleHeight, not as 100 percent proportional; fcLineSpacing
        // reads both back as 100.
        if (AnPercent == 100)
            AFormat.setLineHeight(100, QTextBlockFormat::SingleHeight);
        else
            AFormat.setLineHeight(AnPercent, QTextBlockFormat::ProportionalHeight);
    });
}

int TrvFontCommands::fcLineSpacing(const QTextEdit *AEditor)
{
    // Only the paragraph at the cursor position is read.
    const QTextBlockFormat fmt = AEditor->textCursor().blockFormat();
    switch (fmt.lineHeightType()) {
    case QTextBlockFormat::SingleHeight:
        return 100;
    case QTextBlockFormat::ProportionalHeight:
        return qRound(fmt.lineHeight());
    default:
        // Fixed, minimum and distance heights give 0, which matches none of the spacing actions.
        return 0;
    }
}

QFont TrvFontCommands::fcCurrentFont(const QTextEdit *AEditor)
{
    return TRVStyle::fcFontAt(AEditor->textCursor(), AEditor->document()->defaultFont());
}

TrvFontCommands::TFontSettings TrvFontCommands::fcCurrentSettings(const QTextEdit *AEditor)
{
    const QTextCharFormat fmt = AEditor->currentCharFormat();
    TFontSettings settings;
    settings.Font = fcCurrentFont(AEditor);
    // Falls back to the palette's text colour, so the dialog always receives a valid text colour.
    settings.Color = fmt.hasProperty(QTextFormat::ForegroundBrush)
                         ? fmt.foreground().color()
                         : AEditor->palette().color(QPalette::Text);
    // BackColor stays invalid, meaning no background, when there is no brush or its style is
    // NoBrush.
    if (fmt.hasProperty(QTextFormat::BackgroundBrush) && fmt.background().style() != Qt::NoBrush)
        settings.BackColor = fmt.background().color();
    settings.VAlign = fmt.verticalAlignment();
    return settings;
}

// Only the parts set in AParts are written; fpName | fpSize (3) gives just the family and the
// clamped size.
QTextCharFormat TrvFontCommands::fcFormat(const TFontSettings &ASettings, int AParts)
{
    const QFont &font = ASettings.Font;
    QTextCharFormat fmt;
    if (AParts & fpName)
        fmt.setFontFamilies({font.family()});
    if (AParts & fpSize)
        fmt.setFontPointSize(qBound(nMinPointSize, qRound(font.pointSizeF()), nMaxPointSize));
    if (AParts & fpStyle) {
        fmt.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
        fmt.setFontItalic(font.italic());
    }
    if (AParts & fpEffects) {
        fmt.setFontUnderline(font.underline());
        fmt.setFontStrikeOut(font.strikeOut());
        fmt.setFontOverline(font.overline());
        fmt.setFontCapitalization(font.capitalization());
    }
    if (AParts & fpSpacing)
        fmt.setFontLetterSpacing(
            font.letterSpacingType() == QFont::PercentageSpacing ? font.letterSpacing() : 100);
    // Colours are written only when valid; removing a background is handled in pcApply instead.
    if ((AParts & fpColor) && ASettings.Color.isValid())
        fmt.setForeground(ASettings.Color);
    if ((AParts & fpBackColor) && ASettings.BackColor.isValid())
        fmt.setBackground(ASettings.BackColor);
    if (AParts & fpVAlign)
        fmt.setVerticalAlignment(ASettings.VAlign);
    return fmt;
}

void TrvFontCommands::pcApply(QTextEdit *AEditor, const TFontSettings &ASettings, int AParts)
{
    QTextCursor cursor = AEditor->textCursor();
    // The edit block makes the merge and the background removal one undo step.
    cursor.beginEditBlock();
    TrvSelection::pcMergeCharFormat(AEditor, fcFormat(ASettings, AParts));
    // An invalid back colour among the chosen parts means no background, which a merge cannot
    // express, so it is cleared in a second pass.
    if ((AParts & fpBackColor) && !ASettings.BackColor.isValid())
        pcSetTextBackColor(AEditor, QColor());
    cursor.endEditBlock();
}
