/*
 * Registers the 편집 commands on the shared actions resource, each with its field, object name,
 * caption, image index (-1 for none) and the command it runs on the target editor. Copy, find,
 * find next and select all pass false, false: they are not checkable and are flagged as not
 * changing the text. The others keep the defaults.
 */
#include "TrvEditActions.h"

#include "TNQRichClipboard.h"
#include "TfrmCharCase.h"
#include "TfrmPasteAs.h"
#include "TrvActionsResource.h"
#include "TrvEditCommands.h"
#include "TrvLayoutPause.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPointer>
#include <QTextEdit>

void TrvEditActions::pcCreate(TrvActionsResource &AR)
{
    AR.pcAdd(AR.rvActionCut1, "rvActionCut1", QStringLiteral("잘라내기(&T)"), 7, [](QTextEdit *AE) {
        // The pause object lives until the lambda returns, so it spans the whole cut; undo and
        // redo follow the same pattern.
        const TrvLayoutPause pause(AE);
        AE->cut();
    });
    AR.pcAdd(
        AR.rvActionCopy1, "rvActionCopy1", QStringLiteral("복사하기(&C)"), 8,
        [](QTextEdit *AE) { AE->copy(); }, false, false);
    AR.pcAdd(AR.rvActionPaste1, "rvActionPaste1", QStringLiteral("붙여넣기(&P)"), 9,
             [](QTextEdit *AE) { AE->paste(); });
    AR.pcAdd(AR.rvActionPasteSpecial1, "rvActionPasteSpecial1",
             QStringLiteral("확장 붙여넣기(&S)..."), -1, [&AR](QTextEdit *AE) {
                 const QMimeData *data = QGuiApplication::clipboard()->mimeData();
                 TfrmPasteAs dialog(AR.fcDialogParent(AE), data);
                 // Nothing happens when the dialog has no form to offer for the current clipboard
                 // data.
                 if (!dialog.HasForms())
                     return;
                 // exec runs a modal loop during which the memo, and with it the editor, can
                 // close. The QPointer then turns null and the insert is skipped instead of
                 // touching a deleted editor.
                 const QPointer<QTextEdit> editor = AE;
                 if (dialog.exec() == QDialog::Accepted && editor)
                     TNQRichClipboard::pcInsertAs(editor, QGuiApplication::clipboard()->mimeData(),
                                                  dialog.Form());
             });
    AR.pcAdd(AR.rvActionUndo1, "rvActionUndo1", QStringLiteral("되돌리기(&U)"), 11,
             [](QTextEdit *AE) {
                 const TrvLayoutPause pause(AE);
                 AE->undo();
             });
    AR.pcAdd(AR.rvActionRedo1, "rvActionRedo1", QStringLiteral("다시하기(&R)"), 10,
             [](QTextEdit *AE) {
                 const TrvLayoutPause pause(AE);
                 AE->redo();
             });
    AR.pcAdd(
        AR.rvActionFind1, "rvActionFind1", QStringLiteral("찾기(&F)..."), 29,
        [&AR](QTextEdit *AE) { AR.pcFind(AE, false); }, false, false);
    AR.pcAdd(
        AR.rvActionFindNext1, "rvActionFindNext1", QStringLiteral("다음 찾기(&N)"), 30,
        [&AR](QTextEdit *AE) {
            // With no earlier search to repeat, 다음 찾기 opens the find dialog instead of searching
            // for an empty string.
            if (AR.FstrFindText.isEmpty())
                AR.pcFind(AE, false);
            else
                AR.fcFindNext(AE);
        },
        false, false);
    AR.pcAdd(AR.rvActionReplace1, "rvActionReplace1", QStringLiteral("찾아 바꾸기(&R)..."), 31,
             [&AR](QTextEdit *AE) { AR.pcFind(AE, true); });
    AR.pcAdd(AR.rvActionCharCase1, "rvActionCharCase1", QStringLiteral("대소문자 변환"), -1,
             [&AR](QTextEdit *AE) {
                 TfrmCharCase dialog(AR.fcDialogParent(AE));
                 // Same guard as paste special: the editor may be gone once the modal dialog
                 // returns.
                 const QPointer<QTextEdit> editor = AE;
                 if (dialog.exec() == QDialog::Accepted && editor)
                     TrvEditCommands::pcCharCase(editor, dialog.Case());
             });
    // The page-break commands are passed directly as functions, since their signature already
    // matches TCommand.
    AR.pcAdd(AR.rvActionInsertPageBreak1, "rvActionInsertPageBreak1",
             QStringLiteral("페이지 나눔(&I)"), 64, &TrvEditCommands::pcInsertPageBreak);
    AR.pcAdd(AR.rvActionRemovePageBreak1, "rvActionRemovePageBreak1",
             QStringLiteral("페이지 나눔 취소(&R)"), -1, &TrvEditCommands::pcRemovePageBreak);
    AR.pcAdd(
        AR.rvActionSelectAll1, "rvActionSelectAll1", QStringLiteral("전체 선택"), -1,
        [](QTextEdit *AE) { AE->selectAll(); }, false, false);
}
