/*
 * Builds the font menu's shared actions on the action resource, each bound to a lambda that runs
 * against the editor it is triggered for. Toggle, grow and line-spacing commands come from small
 * factories that capture only their value, while the dialog commands capture the resource by
 * reference, so the resource must outlive its actions. Each dialog command keeps the editor in a
 * QPointer across the modal dialog and applies nothing if the editor is gone by then. The three
 * line-spacing actions share one action group owned by the resource.
 */
#include "TrvFontActions.h"

#include "TfrmFontEx.h"
#include "TrvActionsResource.h"
#include "TrvFontCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QPointer>
#include <QTextEdit>

void TrvFontActions::pcCreate(TrvActionsResource &AR)
{
    AR.pcAdd(AR.rvActionFontEx1, "rvActionFontEx1", QStringLiteral("폰트 확장(&F)..."), 13,
             [&AR](QTextEdit *AE) {
                 // When the dialog is switched off, the font stored in the resource is applied
                 // directly, with no dialog.
                 if (!AR.FisFontExShowDialog) {
                     TrvFontCommands::TFontSettings settings;
                     settings.Font = AR.FFontExFont;
                     // The resource's property bits are translated one by one into TrvFontCommands
                     // parts, because the two enums are separate types.
                     int parts = 0;
                     if (AR.FnFontExProperties & TrvActionsResource::fpName)
                         parts |= TrvFontCommands::fpName;
                     if (AR.FnFontExProperties & TrvActionsResource::fpSize)
                         parts |= TrvFontCommands::fpSize;
                     // Only an exact match with the resource's all-value widens the parts to every
                     // TrvFontCommands part; any other mix passes on just name and size, so with
                     // only the size bit set, only the point size is merged.
                     if (AR.FnFontExProperties == TrvActionsResource::fpAll)
                         parts = TrvFontCommands::fpAll;
                     TrvFontCommands::pcApply(AE, settings, parts);
                     return;
                 }
                 TfrmFontEx dialog(AR.fcDialogParent(AE));
                 // The dialog starts from what the caret shows: font, colours and vertical
                 // alignment.
                 dialog.SetSettings(TrvFontCommands::fcCurrentSettings(AE));
                 // A QPointer becomes null if the editor is destroyed while the modal dialog runs,
                 // so the check after exec avoids touching a deleted widget.
                 const QPointer<QTextEdit> editor = AE;
                 if (dialog.exec() == QDialog::Accepted && editor)
                     TrvFontCommands::pcApply(editor, dialog.Settings(), TrvFontCommands::fpAll);
             });
    using F = TrvFontCommands;
    // Returns a command that toggles one fixed property; each toggle action gets its own copy.
    const auto toggle = [](F::TToggle AToggle) {
        return [AToggle](QTextEdit *AE) { F::pcToggle(AE, AToggle); };
    };
    AR.pcAdd(AR.rvActionFontBold1, "rvActionFontBold1", QStringLiteral("굵게(&B)"), 14,
             toggle(F::tgBold), true);
    AR.pcAdd(AR.rvActionFontItalic1, "rvActionFontItalic1", QStringLiteral("이텔릭(&I)"), 15,
             toggle(F::tgItalic), true);
    AR.pcAdd(AR.rvActionFontUnderline1, "rvActionFontUnderline1", QStringLiteral("밑줄(&U)"), 16,
             toggle(F::tgUnderline), true);
    AR.pcAdd(AR.rvActionFontStrikeout1, "rvActionFontStrikeout1", QStringLiteral("가운데줄(&S)"),
             17, toggle(F::tgStrikeout), true);
    AR.pcAdd(AR.rvActionFontOverline1, "rvActionFontOverline1", QStringLiteral("윗줄(&O)"), 55,
             toggle(F::tgOverline), true);
    AR.pcAdd(AR.rvActionFontAllCaps1, "rvActionFontAllCaps1", QStringLiteral("모두 대문자(&A)"), 54,
             toggle(F::tgAllCaps), true);
    AR.pcAdd(AR.rvActionSubscript1, "rvActionSubscript1", QStringLiteral("아래 첨자(&B)"), -1,
             toggle(F::tgSubscript), true);
    AR.pcAdd(AR.rvActionSuperscript1, "rvActionSuperscript1", QStringLiteral("위 첨자(&P)"), -1,
             toggle(F::tgSuperscript), true);
    AR.pcAdd(AR.rvActionFontGrowOnePoint1, "rvActionFontGrowOnePoint1",
             QStringLiteral("한포인트 키우기(&R)"), 18, [](QTextEdit *AE) { F::pcGrow(AE, 1); });
    AR.pcAdd(AR.rvActionFontShrinkOnePoint1, "rvActionFontShrinkOnePoint1",
             QStringLiteral("한포인트 줄이기(&N)"), 19, [](QTextEdit *AE) { F::pcGrow(AE, -1); });
    const auto spacing = [](int AnPercent) {
        return [AnPercent](QTextEdit *AE) { F::pcSetLineSpacing(AE, AnPercent); };
    };
    // Parented to the resource, so the group is deleted with it.
    auto *spacings = new QActionGroup(&AR);
    spacings->addAction(AR.pcAdd(AR.rvActionLineSpacing1001, "rvActionLineSpacing1001",
                                 QStringLiteral("줄 간격 1줄(&1)"), 61, spacing(100), true));
    spacings->addAction(AR.pcAdd(AR.rvActionLineSpacing1501, "rvActionLineSpacing1501",
                                 QStringLiteral("줄 간격 1.5줄(&5)"), 62, spacing(150), true));
    spacings->addAction(AR.pcAdd(AR.rvActionLineSpacing2001, "rvActionLineSpacing2001",
                                 QStringLiteral("줄 간격 2줄(&2)"), 63, spacing(200), true));
    // At most one spacing is checked, but all three may be unchecked, e.g. for a paragraph whose
    // spacing is none of 100, 150 or 200.
    spacings->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    AR.pcAdd(AR.rvActionFontColor1, "rvActionFontColor1", QStringLiteral("폰트 색(&C)..."), 20,
             [&AR](QTextEdit *AE) {
                 // The colour dialog starts at the caret's text colour; an invalid result from
                 // fcAskColor leaves the text unchanged.
                 const QPointer<QTextEdit> editor = AE;
                 const QColor c = TrvActionsResource::fcAskColor(
                     AR.fcDialogParent(AE), TrvFontCommands::fcCurrentSettings(AE).Color,
                     QStringLiteral("폰트 색"));
                 if (c.isValid() && editor)
                     TrvFontCommands::pcSetTextColor(editor, c);
             });
    AR.pcAdd(AR.rvActionFontBackColor1, "rvActionFontBackColor1", QStringLiteral("배경 색(&K)..."),
             21, [&AR](QTextEdit *AE) {
                 // The invalid colour is filtered out here, so this action never takes the path of
                 // pcSetTextBackColor that removes a background.
                 const QPointer<QTextEdit> editor = AE;
                 const QColor c = TrvActionsResource::fcAskColor(
                     AR.fcDialogParent(AE), TrvFontCommands::fcCurrentSettings(AE).BackColor,
                     QStringLiteral("글자 배경 색"));
                 if (c.isValid() && editor)
                     TrvFontCommands::pcSetTextBackColor(editor, c);
             });
}
