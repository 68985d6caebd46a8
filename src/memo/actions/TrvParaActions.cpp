/*
 * Creates the paragraph and background commands of the shared actions, each bound through AR.pcAdd
 * to its object name, label and command. The dialog commands read the caret's current state first
 * and run the dialog modally. They then apply the result through TrvParaCommands, TrvFontCommands
 * or TNQDocumentBackground, but only when the dialog is accepted and the editor still exists.
 * pcFillCell is the only helper; it colours table cells or a whole table for the fill command.
 * Background changes run under a TrvLayoutPause so that a large memo is not laid out again on
 * every change.
 */
#include "TrvParaActions.h"

#include "TNQColorButton.h"
#include "TNQDocumentBackground.h"
#include "TNQMemoDocumentFile.h"
#include "TfrmBackground.h"
#include "TfrmFillColor.h"
#include "TfrmParaBorder.h"
#include "TfrmParaList.h"
#include "TfrmParagraph.h"
#include "TrvActionsResource.h"
#include "TrvFontCommands.h"
#include "TrvLayoutPause.h"
#include "TrvParaCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QPointer>
#include <QSpinBox>
#include <QTextEdit>
#include <QTextTable>

namespace {
// Colours the table the editor's caret is in and does nothing outside a table. An invalid colour
// clears the background instead of setting one. The edit block makes every changed cell a single
// undo step.
void pcFillCell(QTextEdit *AEditor, const QColor &AColor, bool AisWholeTable)
{
    QTextCursor cursor = AEditor->textCursor();
    QTextTable *table = cursor.currentTable();
    if (!table)
        return;
    cursor.beginEditBlock();
    if (AisWholeTable) {
        QTextTableFormat fmt = table->format();
        if (AColor.isValid())
            fmt.setBackground(AColor);
        else
            fmt.clearBackground();
        table->setFormat(fmt);
    } else {
        // A selection that is not a cell range (or no selection at all) leaves the counts
        // non-positive, and then only the caret's own cell is filled. For example, a selection of
        // rows 1–2 and columns 0–2 loops r over 1..2 and c over 0..2, which fills six cells.
        int nRow = 0, nCols = 0, nRows = 0, nCol = 0;
        if (cursor.hasSelection())
            cursor.selectedTableCells(&nRow, &nRows, &nCol, &nCols);
        if (nRows <= 0 || nCols <= 0) {
            const QTextTableCell cell = table->cellAt(cursor);
            nRow = cell.row();
            nCol = cell.column();
            nRows = nCols = 1;
        }
        for (int r = nRow; r < nRow + nRows; ++r)
            for (int c = nCol; c < nCol + nCols; ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                QTextCharFormat fmt = cell.format();
                if (AColor.isValid())
                    fmt.setBackground(AColor);
                else
                    fmt.clearBackground();
                cell.setFormat(fmt);
            }
    }
    cursor.endEditBlock();
}
} // namespace

void TrvParaActions::pcCreate(TrvActionsResource &AR)
{
    using P = TrvParaCommands;
    AR.pcAdd(AR.rvActionParagraph1, "rvActionParagraph1", QStringLiteral("단락(&P)..."), 59,
             [&AR](QTextEdit *AE) {
                 TfrmParagraph dialog(AR.fcDialogParent(AE));
                 dialog.SetParagraph(P::fcParagraph(AE));
                 // exec runs an event loop in which the editor may be destroyed, so the command is
                 // applied only while this pointer is still set.
                 const QPointer<QTextEdit> editor = AE;
                 if (dialog.exec() == QDialog::Accepted && editor)
                     P::pcSetParagraph(editor, dialog.Paragraph());
             });
    AR.pcAdd(AR.rvActionParaBorder1, "rvActionParaBorder1", QStringLiteral("단락선과 배경(&B)..."),
             74, [&AR](QTextEdit *AE) {
                 TfrmParaBorder dialog(AR.fcDialogParent(AE));
                 P::TParaBorder border = P::fcParaBorder(AE);
                 // A paragraph without a box opens the dialog with a solid line, so that accepting
                 // it unchanged draws a visible border.
                 if (!P::fcParaBox(AE))
                     border.Style = QTextFrameFormat::BorderStyle_Solid; // a new box has a line
                 dialog.SetBorder(border);
                 const QPointer<QTextEdit> editor = AE;
                 if (dialog.exec() == QDialog::Accepted && editor)
                     P::pcSetParaBorder(editor, dialog.Border());
             });
    AR.pcAdd(
        AR.rvActionShowSpecialCharacters1, "rvActionShowSpecialCharacters1",
        QStringLiteral("단락기호(&N)"), 82,
        [](QTextEdit *AE) {
            QTextOption option = AE->document()->defaultTextOption();
            const QTextOption::Flags marks =
                QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
            // If either mark flag is on, both are cleared; otherwise both are set. For example,
            // with only tabs and spaces shown, one use hides all marks rather than adding the
            // separators.
            option.setFlags(option.flags() & marks ? option.flags() & ~marks
                                                   : option.flags() | marks);
            AE->document()->setDefaultTextOption(option);
        },
        true, false);
    // Builds one command per alignment, capturing the alignment by value so that each action keeps
    // its own.
    const auto align = [](Qt::Alignment AAlign) {
        return [AAlign](QTextEdit *AE) { P::pcSetAlignment(AE, AAlign); };
    };
    auto *aligns = new QActionGroup(&AR);
    aligns->addAction(AR.pcAdd(AR.rvActionAlignLeft1, "rvActionAlignLeft1",
                               QStringLiteral("왼쪽 정렬(&L)"), 22, align(Qt::AlignLeft), true));
    aligns->addAction(AR.pcAdd(AR.rvActionAlignCenter, "rvActionAlignCenter",
                               QStringLiteral("가운데 정렬(&C)"), 23, align(Qt::AlignHCenter),
                               true));
    aligns->addAction(AR.pcAdd(AR.rvActionAlignRight1, "rvActionAlignRight1",
                               QStringLiteral("오른쪽 정렬(&R)"), 24, align(Qt::AlignRight), true));
    aligns->addAction(AR.pcAdd(AR.rvActionAlignJustify1, "rvActionAlignJustify1",
                               QStringLiteral("양쪽 정렬(&J)"), 25, align(Qt::AlignJustify), true));
    // At most one alignment is checked at a time, and all of them may be unchecked.
    aligns->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    AR.pcAdd(AR.rvActionParaList1, "rvActionParaList1", QStringLiteral("블렛과 넘버링(&B)..."), 76,
             [&AR](QTextEdit *AE) {
                 TfrmParaList dialog(AR.fcDialogParent(AE));
                 dialog.SetStyle(P::fcListStyle(AE));
                 const QPointer<QTextEdit> editor = AE;
                 if (dialog.exec() == QDialog::Accepted && editor)
                     P::pcSetList(editor, dialog.Style(), dialog.edtLevel->value());
             });
    AR.pcAdd(
        AR.rvActionParaBullets1, "rvActionParaBullets1", QStringLiteral("블렛(&B)"), 76,
        [](QTextEdit *AE) { P::pcToggleList(AE, false); }, true);
    AR.pcAdd(
        AR.rvActionParaNumbering1, "rvActionParaNumbering1", QStringLiteral("넘버링(&N)"), 77,
        [](QTextEdit *AE) { P::pcToggleList(AE, true); }, true);
    AR.pcAdd(AR.rvActionWordWrap1, "rvActionWordWrap1", QStringLiteral("워드랩(&W)"), 26,
             &P::pcToggleWordWrap, true);
    // A negative step moves the indent back; both directions pass the same maximum to pcIndent.
    AR.pcAdd(AR.rvActionIndentDec1, "rvActionIndentDec1", QStringLiteral("내여쓰기(&D)"), 27,
             [](QTextEdit *AE) {
                 P::pcIndent(AE, -TrvActionsResource::nIndentStep, TrvActionsResource::nIndentMax);
             });
    AR.pcAdd(AR.rvActionIndentInc1, "rvActionIndentInc1", QStringLiteral("들여쓰기(&I)"), 28,
             [](QTextEdit *AE) {
                 P::pcIndent(AE, TrvActionsResource::nIndentStep, TrvActionsResource::nIndentMax);
             });
    AR.pcAdd(AR.rvActionParaColor1, "rvActionParaColor1", QStringLiteral("단락 배경 색(&B)..."), 56,
             [&AR](QTextEdit *AE) {
                 const QPointer<QTextEdit> editor = AE;
                 // A NoBrush background means the paragraph has none, so the colour dialog starts
                 // from an invalid colour rather than the brush's default colour.
                 const QBrush now = AE->textCursor().blockFormat().background();
                 const QColor c = TrvActionsResource::fcAskColor(
                     AR.fcDialogParent(AE), now.style() == Qt::NoBrush ? QColor() : now.color(),
                     QStringLiteral("단락 배경 색"));
                 // Only a valid colour from the dialog is applied, and only to an editor that
                 // still exists.
                 if (c.isValid() && editor)
                     P::pcSetBackground(editor, c);
             });
    AR.pcAdd(AR.rvActionFillColor1, "rvActionFillColor1", QStringLiteral("색 채움(&F)..."), -1,
             [&AR](QTextEdit *AE) {
                 // The table under the caret is passed so that the dialog can offer cell and table
                 // targets. Without a selection, the target is preset to the paragraph.
                 TfrmFillColor dialog(AR.fcDialogParent(AE), AE->textCursor().currentTable());
                 if (!AE->textCursor().hasSelection())
                     dialog.SetTarget(TfrmFillColor::ftParagraph);
                 const QPointer<QTextEdit> editor = AE;
                 if (dialog.exec() != QDialog::Accepted || !editor)
                     return;
                 const QColor c = dialog.btnColor->Color();
                 switch (dialog.Target()) {
                 case TfrmFillColor::ftText:
                     TrvFontCommands::pcSetTextBackColor(editor, c);
                     break;
                 case TfrmFillColor::ftParagraph:
                     P::pcSetBackground(editor, c);
                     break;
                 case TfrmFillColor::ftCell:
                 case TfrmFillColor::ftTable:
                     // Cell and table targets share the helper; the flag chooses the table's own
                     // format over the selected cells.
                     pcFillCell(editor, c, dialog.Target() == TfrmFillColor::ftTable);
                     break;
                 }
             });
    AR.pcAdd(AR.rvActionBackground1, "rvActionBackground1", QStringLiteral("배경(&B)..."), 78,
             [&AR](QTextEdit *AE) {
                 QTextDocument *doc = AE->document();
                 TfrmBackground dialog(AR.fcDialogParent(AE));
                 // The dialog starts from the colour the memo shows. The picture bytes are read
                 // from the memo's file only when the document names a background picture.
                 dialog.btnColor->SetColor(AE->palette().color(QPalette::Base));
                 const QString name = TNQDocumentBackground::fcPictureName(doc);
                 if (!name.isEmpty())
                     dialog.SetPicture(TNQMemoDocumentFile::fcPictureBytes(doc, name));
                 dialog.SetMode(TNQDocumentBackground::fcPictureMode(doc));
                 const QPointer<QTextEdit> editor = AE;
                 if (dialog.exec() != QDialog::Accepted || !editor)
                     return;
                 // The pause lives until the end of this lambda, so the layout resumes only after
                 // colour, picture and mode are all set. The edit block makes the three changes
                 // one undo step.
                 const TrvLayoutPause pause(editor);
                 QTextCursor edit(doc);
                 edit.beginEditBlock();
                 TNQDocumentBackground::pcSetColor(doc, dialog.btnColor->Color());
                 TNQDocumentBackground::pcSetPicture(doc, dialog.Picture());
                 TNQDocumentBackground::pcSetPictureMode(doc, dialog.Mode());
                 edit.endEditBlock();
                 // The background is painted by the view rather than laid out as text, so the
                 // viewport is repainted explicitly.
                 editor->viewport()->update();
             });
    AR.pcAdd(AR.rvActionColor1, "rvActionColor1", QStringLiteral("배경 색(&C)..."), 57,
             [&AR](QTextEdit *AE) {
                 const QPointer<QTextEdit> editor = AE;
                 // Starts from the colour the memo shows (the window colour when it sets none).
                 const QColor c = TrvActionsResource::fcAskColor(
                     AR.fcDialogParent(AE), AE->palette().color(QPalette::Base),
                     QStringLiteral("배경 색"));
                 if (c.isValid() && editor) {
                     // Setting the colour alone is also done under a pause, which is active only
                     // for a large memo.
                     const TrvLayoutPause pause(editor);
                     TNQDocumentBackground::pcSetColor(editor->document(), c);
                 }
             });
    // The tips are set after creation because pcAdd takes only the label.
    AR.rvActionColor1->setToolTip(QStringLiteral("배경 색"));
    AR.rvActionColor1->setStatusTip(QStringLiteral("문서의 배경 색 변경"));
}
