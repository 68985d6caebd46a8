#include "TrvActionsResource.h"

#include "TNQDocumentBackground.h"
#include "TNQMemoDocumentFile.h"
#include "NQMessageBox.h"
#include "TMemoMenuImages.h"
#include "TNQColorButton.h"
#include "TNQRichClipboard.h"
#include "TfrmBackground.h"
#include "TfrmCharCase.h"
#include "TfrmFillColor.h"
#include "TfrmFindReplace.h"
#include "TfrmFontEx.h"
#include "TfrmParaBorder.h"
#include "TfrmParaList.h"
#include "TfrmParagraph.h"
#include "TfrmPasteAs.h"
#include "TrvEditCommands.h"
#include "TrvFontCommands.h"
#include "TrvInsertActions.h"
#include "TrvLayoutPause.h"
#include "TrvParaCommands.h"
#include "TrvPrintActions.h"
#include "TrvSelection.h"
#include "TrvTableActions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QSpinBox>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>

namespace {
using K = QKeySequence;
constexpr auto CA = Qt::CTRL | Qt::ALT;
constexpr auto CAS = Qt::CTRL | Qt::ALT | Qt::SHIFT;

const char *const strImageIndex = "ImageIndex";

QColor fcAskColor(QWidget *AParent, const QColor &AInitial, const QString &ACaption)
{
    return QColorDialog::getColor(AInitial.isValid() ? AInitial : QColor(Qt::white), AParent,
                                  ACaption);
}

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

TrvActionsResource::TrvActionsResource(QObject *AParent)
    : QObject(AParent), FClipboard(std::make_unique<TNQRichClipboard>())
{
    setObjectName(QStringLiteral("rvAR"));
    FtmrUpdate = new QTimer(this);
    FtmrUpdate->setSingleShot(true);
    FtmrUpdate->setInterval(0);
    connect(FtmrUpdate, &QTimer::timeout, this, &TrvActionsResource::pcUpdateStates);
    pcCreateEditActions();
    pcCreateFontActions();
    pcCreateParagraphActions();
    pcCreateLaterActions();
    TrvTableActions::pcBind(*this);
    TrvInsertActions::pcBind(*this);
    TrvPrintActions::pcBind(*this);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TrvActionsResource::pcUpdateStates);
    pcUpdateStates();
}

TrvActionsResource::~TrvActionsResource() = default;

QAction *TrvActionsResource::pcAdd(QAction *&AField, const char *AName, const QString &ACaption,
                                   int AnImage, TCommand ACommand, bool AisCheckable,
                                   bool AisChangesText)
{
    auto *action = new QAction(ACaption, this);
    action->setObjectName(QString::fromLatin1(AName));
    action->setCheckable(AisCheckable);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setProperty(strImageIndex, AnImage);
    if (AnImage >= 0)
        action->setIcon(TMemoMenuImages::ImageList1(AnImage));
    AField = action;
    FActions.append(action);
    if (ACommand)
        pcSetCommand(action, std::move(ACommand), AisChangesText);
    else
        action->setEnabled(false); // greyed until its group gives it a command
    return action;
}

void TrvActionsResource::pcSetCommand(QAction *AAction, TCommand ACommand, bool AisChangesText)
{
    const bool isNew = !FCommands.contains(AAction);
    FCommands.insert(AAction, std::move(ACommand));
    FChangesText.insert(AAction, AisChangesText);
    if (isNew)
        connect(AAction, &QAction::triggered, this, [this, AAction] { pcExecute(AAction); });
}

void TrvActionsResource::pcAddStateUpdate(TStateUpdate AUpdate)
{
    FStateUpdates.append(std::move(AUpdate));
    pcUpdateStates();
}

void TrvActionsResource::pcCreateEditActions()
{
    pcAdd(rvActionCut1, "rvActionCut1", QStringLiteral("잘라내기(&T)"), 7, [](QTextEdit *AE) {
        const TrvLayoutPause pause(AE);
        AE->cut();
    });
    pcAdd(
        rvActionCopy1, "rvActionCopy1", QStringLiteral("복사하기(&C)"), 8,
        [](QTextEdit *AE) { AE->copy(); }, false, false);
    pcAdd(rvActionPaste1, "rvActionPaste1", QStringLiteral("붙여넣기(&P)"), 9,
          [](QTextEdit *AE) { AE->paste(); });
    pcAdd(rvActionPasteSpecial1, "rvActionPasteSpecial1", QStringLiteral("확장 붙여넣기(&S)..."),
          -1, [this](QTextEdit *AE) {
              const QMimeData *data = QGuiApplication::clipboard()->mimeData();
              TfrmPasteAs dialog(fcDialogParent(AE), data);
              if (!dialog.HasForms())
                  return;
              const QPointer<QTextEdit> editor = AE;
              if (dialog.exec() == QDialog::Accepted && editor)
                  TNQRichClipboard::pcInsertAs(editor, QGuiApplication::clipboard()->mimeData(),
                                               dialog.Form());
          });
    pcAdd(rvActionUndo1, "rvActionUndo1", QStringLiteral("되돌리기(&U)"), 11, [](QTextEdit *AE) {
        const TrvLayoutPause pause(AE);
        AE->undo();
    });
    pcAdd(rvActionRedo1, "rvActionRedo1", QStringLiteral("다시하기(&R)"), 10, [](QTextEdit *AE) {
        const TrvLayoutPause pause(AE);
        AE->redo();
    });
    pcAdd(
        rvActionFind1, "rvActionFind1", QStringLiteral("찾기(&F)..."), 29,
        [this](QTextEdit *AE) { pcFind(AE, false); }, false, false);
    pcAdd(
        rvActionFindNext1, "rvActionFindNext1", QStringLiteral("다음 찾기(&N)"), 30,
        [this](QTextEdit *AE) {
            if (FstrFindText.isEmpty())
                pcFind(AE, false);
            else
                fcFindNext(AE);
        },
        false, false);
    pcAdd(rvActionReplace1, "rvActionReplace1", QStringLiteral("찾아 바꾸기(&R)..."), 31,
          [this](QTextEdit *AE) { pcFind(AE, true); });
    pcAdd(rvActionCharCase1, "rvActionCharCase1", QStringLiteral("대소문자 변환"), -1,
          [this](QTextEdit *AE) {
              TfrmCharCase dialog(fcDialogParent(AE));
              const QPointer<QTextEdit> editor = AE;
              if (dialog.exec() == QDialog::Accepted && editor)
                  TrvEditCommands::pcCharCase(editor, dialog.Case());
          });
    pcAdd(rvActionInsertPageBreak1, "rvActionInsertPageBreak1", QStringLiteral("페이지 나눔(&I)"),
          64, &TrvEditCommands::pcInsertPageBreak);
    pcAdd(rvActionRemovePageBreak1, "rvActionRemovePageBreak1",
          QStringLiteral("페이지 나눔 취소(&R)"), -1, &TrvEditCommands::pcRemovePageBreak);
    pcAdd(
        rvActionSelectAll1, "rvActionSelectAll1", QStringLiteral("전체 선택"), -1,
        [](QTextEdit *AE) { AE->selectAll(); }, false, false);
}

void TrvActionsResource::pcCreateFontActions()
{
    pcAdd(rvActionFontEx1, "rvActionFontEx1", QStringLiteral("폰트 확장(&F)..."), 13,
          [this](QTextEdit *AE) {
              if (!FisFontExShowDialog) {
                  TrvFontCommands::TFontSettings settings;
                  settings.Font = FFontExFont;
                  int parts = 0;
                  if (FnFontExProperties & fpName)
                      parts |= TrvFontCommands::fpName;
                  if (FnFontExProperties & fpSize)
                      parts |= TrvFontCommands::fpSize;
                  if (FnFontExProperties == fpAll)
                      parts = TrvFontCommands::fpAll;
                  TrvFontCommands::pcApply(AE, settings, parts);
                  return;
              }
              TfrmFontEx dialog(fcDialogParent(AE));
              dialog.SetSettings(TrvFontCommands::fcCurrentSettings(AE));
              const QPointer<QTextEdit> editor = AE;
              if (dialog.exec() == QDialog::Accepted && editor)
                  TrvFontCommands::pcApply(editor, dialog.Settings(), TrvFontCommands::fpAll);
          });
    using F = TrvFontCommands;
    const auto toggle = [](F::TToggle AToggle) {
        return [AToggle](QTextEdit *AE) { F::pcToggle(AE, AToggle); };
    };
    pcAdd(rvActionFontBold1, "rvActionFontBold1", QStringLiteral("굵게(&B)"), 14, toggle(F::tgBold),
          true);
    pcAdd(rvActionFontItalic1, "rvActionFontItalic1", QStringLiteral("이텔릭(&I)"), 15,
          toggle(F::tgItalic), true);
    pcAdd(rvActionFontUnderline1, "rvActionFontUnderline1", QStringLiteral("밑줄(&U)"), 16,
          toggle(F::tgUnderline), true);
    pcAdd(rvActionFontStrikeout1, "rvActionFontStrikeout1", QStringLiteral("가운데줄(&S)"), 17,
          toggle(F::tgStrikeout), true);
    pcAdd(rvActionFontOverline1, "rvActionFontOverline1", QStringLiteral("윗줄(&O)"), 55,
          toggle(F::tgOverline), true);
    pcAdd(rvActionFontAllCaps1, "rvActionFontAllCaps1", QStringLiteral("모두 대문자(&A)"), 54,
          toggle(F::tgAllCaps), true);
    pcAdd(rvActionSubscript1, "rvActionSubscript1", QStringLiteral("아래 첨자(&B)"), -1,
          toggle(F::tgSubscript), true);
    pcAdd(rvActionSuperscript1, "rvActionSuperscript1", QStringLiteral("위 첨자(&P)"), -1,
          toggle(F::tgSuperscript), true);
    pcAdd(rvActionFontGrowOnePoint1, "rvActionFontGrowOnePoint1",
          QStringLiteral("한포인트 키우기(&R)"), 18, [](QTextEdit *AE) { F::pcGrow(AE, 1); });
    pcAdd(rvActionFontShrinkOnePoint1, "rvActionFontShrinkOnePoint1",
          QStringLiteral("한포인트 줄이기(&N)"), 19, [](QTextEdit *AE) { F::pcGrow(AE, -1); });
    const auto spacing = [](int AnPercent) {
        return [AnPercent](QTextEdit *AE) { F::pcSetLineSpacing(AE, AnPercent); };
    };
    auto *spacings = new QActionGroup(this);
    spacings->addAction(pcAdd(rvActionLineSpacing1001, "rvActionLineSpacing1001",
                              QStringLiteral("줄 간격 1줄(&1)"), 61, spacing(100), true));
    spacings->addAction(pcAdd(rvActionLineSpacing1501, "rvActionLineSpacing1501",
                              QStringLiteral("줄 간격 1.5줄(&5)"), 62, spacing(150), true));
    spacings->addAction(pcAdd(rvActionLineSpacing2001, "rvActionLineSpacing2001",
                              QStringLiteral("줄 간격 2줄(&2)"), 63, spacing(200), true));
    spacings->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    pcAdd(rvActionFontColor1, "rvActionFontColor1", QStringLiteral("폰트 색(&C)..."), 20,
          [this](QTextEdit *AE) {
              const QPointer<QTextEdit> editor = AE;
              const QColor c =
                  fcAskColor(fcDialogParent(AE), TrvFontCommands::fcCurrentSettings(AE).Color,
                             QStringLiteral("폰트 색"));
              if (c.isValid() && editor)
                  TrvFontCommands::pcSetTextColor(editor, c);
          });
    pcAdd(rvActionFontBackColor1, "rvActionFontBackColor1", QStringLiteral("배경 색(&K)..."), 21,
          [this](QTextEdit *AE) {
              const QPointer<QTextEdit> editor = AE;
              const QColor c =
                  fcAskColor(fcDialogParent(AE), TrvFontCommands::fcCurrentSettings(AE).BackColor,
                             QStringLiteral("글자 배경 색"));
              if (c.isValid() && editor)
                  TrvFontCommands::pcSetTextBackColor(editor, c);
          });
}

void TrvActionsResource::pcCreateParagraphActions()
{
    using P = TrvParaCommands;
    pcAdd(rvActionParagraph1, "rvActionParagraph1", QStringLiteral("단락(&P)..."), 59,
          [this](QTextEdit *AE) {
              TfrmParagraph dialog(fcDialogParent(AE));
              dialog.SetParagraph(P::fcParagraph(AE));
              const QPointer<QTextEdit> editor = AE;
              if (dialog.exec() == QDialog::Accepted && editor)
                  P::pcSetParagraph(editor, dialog.Paragraph());
          });
    pcAdd(rvActionParaBorder1, "rvActionParaBorder1", QStringLiteral("단락선과 배경(&B)..."), 74,
          [this](QTextEdit *AE) {
              TfrmParaBorder dialog(fcDialogParent(AE));
              P::TParaBorder border = P::fcParaBorder(AE);
              if (!P::fcParaBox(AE))
                  border.Style = QTextFrameFormat::BorderStyle_Solid; // a new box has a line
              dialog.SetBorder(border);
              const QPointer<QTextEdit> editor = AE;
              if (dialog.exec() == QDialog::Accepted && editor)
                  P::pcSetParaBorder(editor, dialog.Border());
          });
    pcAdd(
        rvActionShowSpecialCharacters1, "rvActionShowSpecialCharacters1",
        QStringLiteral("단락기호(&N)"), 82,
        [](QTextEdit *AE) {
            QTextOption option = AE->document()->defaultTextOption();
            const QTextOption::Flags marks =
                QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
            option.setFlags(option.flags() & marks ? option.flags() & ~marks
                                                   : option.flags() | marks);
            AE->document()->setDefaultTextOption(option);
        },
        true, false);
    const auto align = [](Qt::Alignment AAlign) {
        return [AAlign](QTextEdit *AE) { P::pcSetAlignment(AE, AAlign); };
    };
    auto *aligns = new QActionGroup(this);
    aligns->addAction(pcAdd(rvActionAlignLeft1, "rvActionAlignLeft1",
                            QStringLiteral("왼쪽 정렬(&L)"), 22, align(Qt::AlignLeft), true));
    aligns->addAction(pcAdd(rvActionAlignCenter, "rvActionAlignCenter",
                            QStringLiteral("가운데 정렬(&C)"), 23, align(Qt::AlignHCenter), true));
    aligns->addAction(pcAdd(rvActionAlignRight1, "rvActionAlignRight1",
                            QStringLiteral("오른쪽 정렬(&R)"), 24, align(Qt::AlignRight), true));
    aligns->addAction(pcAdd(rvActionAlignJustify1, "rvActionAlignJustify1",
                            QStringLiteral("양쪽 정렬(&J)"), 25, align(Qt::AlignJustify), true));
    aligns->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    pcAdd(rvActionParaList1, "rvActionParaList1", QStringLiteral("블렛과 넘버링(&B)..."), 76,
          [this](QTextEdit *AE) {
              TfrmParaList dialog(fcDialogParent(AE));
              dialog.SetStyle(P::fcListStyle(AE));
              const QPointer<QTextEdit> editor = AE;
              if (dialog.exec() == QDialog::Accepted && editor)
                  P::pcSetList(editor, dialog.Style(), dialog.edtLevel->value());
          });
    pcAdd(
        rvActionParaBullets1, "rvActionParaBullets1", QStringLiteral("블렛(&B)"), 76,
        [](QTextEdit *AE) { P::pcToggleList(AE, false); }, true);
    pcAdd(
        rvActionParaNumbering1, "rvActionParaNumbering1", QStringLiteral("넘버링(&N)"), 77,
        [](QTextEdit *AE) { P::pcToggleList(AE, true); }, true);
    pcAdd(rvActionWordWrap1, "rvActionWordWrap1", QStringLiteral("워드랩(&W)"), 26,
          &P::pcToggleWordWrap, true);
    pcAdd(rvActionIndentDec1, "rvActionIndentDec1", QStringLiteral("내여쓰기(&D)"), 27,
          [](QTextEdit *AE) { P::pcIndent(AE, -nIndentStep, nIndentMax); });
    pcAdd(rvActionIndentInc1, "rvActionIndentInc1", QStringLiteral("들여쓰기(&I)"), 28,
          [](QTextEdit *AE) { P::pcIndent(AE, nIndentStep, nIndentMax); });
    pcAdd(rvActionParaColor1, "rvActionParaColor1", QStringLiteral("단락 배경 색(&B)..."), 56,
          [this](QTextEdit *AE) {
              const QPointer<QTextEdit> editor = AE;
              const QBrush now = AE->textCursor().blockFormat().background();
              const QColor c = fcAskColor(fcDialogParent(AE),
                                          now.style() == Qt::NoBrush ? QColor() : now.color(),
                                          QStringLiteral("단락 배경 색"));
              if (c.isValid() && editor)
                  P::pcSetBackground(editor, c);
          });
    pcAdd(rvActionFillColor1, "rvActionFillColor1", QStringLiteral("색 채움(&F)..."), -1,
          [this](QTextEdit *AE) {
              TfrmFillColor dialog(fcDialogParent(AE), AE->textCursor().currentTable());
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
                  pcFillCell(editor, c, dialog.Target() == TfrmFillColor::ftTable);
                  break;
              }
          });
    pcAdd(rvActionBackground1, "rvActionBackground1", QStringLiteral("배경(&B)..."), 78,
          [this](QTextEdit *AE) {
              QTextDocument *doc = AE->document();
              TfrmBackground dialog(fcDialogParent(AE));
              dialog.btnColor->SetColor(AE->palette().color(QPalette::Base));
              const QString name = TNQDocumentBackground::fcPictureName(doc);
              if (!name.isEmpty())
                  dialog.SetPicture(TNQMemoDocumentFile::fcPictureBytes(doc, name));
              dialog.SetMode(TNQDocumentBackground::fcPictureMode(doc));
              const QPointer<QTextEdit> editor = AE;
              if (dialog.exec() != QDialog::Accepted || !editor)
                  return;
              const TrvLayoutPause pause(editor);
              QTextCursor edit(doc);
              edit.beginEditBlock();
              TNQDocumentBackground::pcSetColor(doc, dialog.btnColor->Color());
              TNQDocumentBackground::pcSetPicture(doc, dialog.Picture());
              TNQDocumentBackground::pcSetPictureMode(doc, dialog.Mode());
              edit.endEditBlock();
              editor->viewport()->update();
          });
    pcAdd(rvActionColor1, "rvActionColor1", QStringLiteral("배경 색(&C)..."), 57,
          [this](QTextEdit *AE) {
              const QPointer<QTextEdit> editor = AE;
              // Starts from the colour the memo shows (the window colour when it sets none).
              const QColor c = fcAskColor(fcDialogParent(AE), AE->palette().color(QPalette::Base),
                                          QStringLiteral("배경 색"));
              if (c.isValid() && editor) {
                  const TrvLayoutPause pause(editor);
                  TNQDocumentBackground::pcSetColor(editor->document(), c);
              }
          });
    rvActionColor1->setToolTip(QStringLiteral("배경 색"));
    rvActionColor1->setStatusTip(QStringLiteral("문서의 배경 색 변경"));
}

void TrvActionsResource::pcCreateLaterActions()
{
    struct TLater
    {
        QAction *TrvActionsResource::*Field;
        const char *strName;
        const char *strCaption;
        int nImage;
    };
    using R = TrvActionsResource;
    static const TLater arrLater[] = {
        {&R::rvActionInsertTable1, "rvActionInsertTable1", "테이블 삽입(&I)...", 33},
        {&R::rvActionTableInsertColLeft1, "rvActionTableInsertColLeft1", "왼쪽으로 열 삽입(&L)",
         41},
        {&R::rvActionTableInsertColRight1, "rvActionTableInsertColRight1", "오른쪽으로 열 삽입(&R)",
         39},
        {&R::rvActionTableInsertRowsAbove1, "rvActionTableInsertRowsAbove1", "열 위로 삽입(&A)",
         40},
        {&R::rvActionTableInsertRowsBelow1, "rvActionTableInsertRowsBelow1", "열 아래로 삽입(&B)",
         38},
        {&R::rvActionTableDeleteRows1, "rvActionTableDeleteRows1", "모든 열 삭제(&O)", 42},
        {&R::rvActionTableDeleteCols1, "rvActionTableDeleteCols1", "모든 행 삭제(&C)", 43},
        {&R::rvActionTableDeleteTable1, "rvActionTableDeleteTable1", "테이블 지우기(&D)", 58},
        {&R::rvActionTableSelectTable1, "rvActionTableSelectTable1", "테이블 선택(&T)", -1},
        {&R::rvActionTableSelectCols1, "rvActionTableSelectCols1", "행 선택(&U)", -1},
        {&R::rvActionTableSelectRows1, "rvActionTableSelectRows1", "열 선택(&W)", -1},
        {&R::rvActionTableSelectCell1, "rvActionTableSelectCell1", "셀 선택(&E)", -1},
        {&R::rvActionTableCellVAlignTop1, "rvActionTableCellVAlignTop1", "셀 위로 정렬(&T)", 65},
        {&R::rvActionTableCellVAlignMiddle1, "rvActionTableCellVAlignMiddle1", "셀 중앙 정렬(&M)",
         66},
        {&R::rvActionTableCellVAlignBottom1, "rvActionTableCellVAlignBottom1", "셀 밑으로 정렬(&B)",
         67},
        {&R::rvActionTableCellVAlignDefault1, "rvActionTableCellVAlignDefault1",
         "기본 셀 세로 정렬(&D)", -1},
        {&R::rvActionTableCellLeftBorder1, "rvActionTableCellLeftBorder1", "왼쪽 외곽(&L)", 69},
        {&R::rvActionTableCellTopBorder1, "rvActionTableCellTopBorder1", "위쪽 외곽(&T)", 70},
        {&R::rvActionTableCellRightBorder1, "rvActionTableCellRightBorder1", "오른쪽 외곽(&R)", 71},
        {&R::rvActionTableCellBottomBorder1, "rvActionTableCellBottomBorder1", "아래쪽 외곽(&B)",
         72},
        {&R::rvActionTableCellAllBorders1, "rvActionTableCellAllBorders1", "모든 외곽(&A)", 73},
        {&R::rvActionTableCellNoBorders1, "rvActionTableCellNoBorders1", "외곽 없음(&N)", 68},
        {&R::rvActionTableSplitCells1, "rvActionTableSplitCells1", "셀 나누기(&S)...", 36},
        {&R::rvActionTableMergeCells1, "rvActionTableMergeCells1", "셀 합치기(&M)", 37},
        {&R::rvActionTableGrid1, "rvActionTableGrid1", "그리드 선 보기(&G)", 75},
        {&R::rvActionTableProperties1, "rvActionTableProperties1", "테이블 속성(&P)...", 46},
        {&R::rvActionInsertFile1, "rvActionInsertFile1", "파일(&F)...", -1},
        {&R::rvActionInsertPicture1, "rvActionInsertPicture1", "그림(&P)...", 45},
        {&R::rvActionInsertHLine1, "rvActionInsertHLine1", "수평 선(&H)", 50},
        {&R::rvActionInsertHyperlink1, "rvActionInsertHyperlink1", "하이퍼 링크(&L)...", 3},
        {&R::rvActionInsertSymbol1, "rvActionInsertSymbol1", "기호(&S)...", 48},
        {&R::rvActionItemProperties1, "rvActionItemProperties1", "객체 속성(&P)...", 32},
        {&R::rvActionPrintPreview1, "rvActionPrintPreview1", "인쇄 미리보기(&R)...", 4},
        {&R::rvActionQuickPrint1, "rvActionQuickPrint1", "바로 인쇄(&Q)", 5},
        {&R::rvActionPrint1, "rvActionPrint1", "인쇄(&P)...", 5},
        {&R::rvActionPageSetup1, "rvActionPageSetup1", "인쇄 설정(&G)...", 79},
    };
    for (const TLater &later : arrLater)
        pcAdd(this->*later.Field, later.strName, QString::fromUtf8(later.strCaption), later.nImage);
    rvActionTableGrid1->setCheckable(true);
    rvActionItemProperties1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
}

QAction *TrvActionsResource::fcAction(const QString &AName) const
{
    for (QAction *action : FActions)
        if (action->objectName() == AName)
            return action;
    return nullptr;
}

const QList<TrvActionsResource::TShortcutRow> &TrvActionsResource::fcShortcutTable()
{
    static const QList<TShortcutRow> table = {
        {"rvActionPrintPreview1", K(CA | Qt::Key_Q)},
        {"rvActionPrint1", K(Qt::CTRL | Qt::Key_P)},
        {"rvActionPageSetup1", K(CAS | Qt::Key_P)},
        {"rvActionFind1", K(Qt::CTRL | Qt::Key_F)},
        {"rvActionFindNext1", K(Qt::Key_F3)},
        {"rvActionReplace1", K(Qt::CTRL | Qt::Key_H)},
        {"rvActionCut1", K(Qt::CTRL | Qt::Key_X)},
        {"rvActionCopy1", K(Qt::CTRL | Qt::Key_C)},
        {"rvActionPaste1", K(Qt::CTRL | Qt::Key_V)},
        {"rvActionPasteSpecial1", K(CA | Qt::Key_Q)},
        {"rvActionUndo1", K(Qt::CTRL | Qt::Key_Z)},
        {"rvActionRedo1", K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {"rvActionShowSpecialCharacters1", K(CAS | Qt::Key_S)},
        {"rvActionCharCase1", K(CAS | Qt::Key_K)},
        {"rvActionInsertPageBreak1", K(Qt::CTRL | Qt::Key_Return)},
        {"rvActionSelectAll1", K(Qt::CTRL | Qt::Key_A)},
        {"rvActionFontEx1", K(CA | Qt::Key_F)},
        {"rvActionFontBold1", K(Qt::CTRL | Qt::Key_B)},
        {"rvActionFontItalic1", K(Qt::CTRL | Qt::Key_I)},
        {"rvActionFontUnderline1", K(Qt::CTRL | Qt::Key_U)},
        {"rvActionFontGrowOnePoint1", K(CA | Qt::Key_Up)},
        {"rvActionFontShrinkOnePoint1", K(CA | Qt::Key_Down)},
        {"rvActionLineSpacing1001", K(CA | Qt::Key_1)},
        {"rvActionLineSpacing1501", K(CA | Qt::Key_2)},
        {"rvActionLineSpacing2001", K(CA | Qt::Key_3)},
        {"rvActionFontColor1", K(CA | Qt::Key_C)},
        {"rvActionFontBackColor1", K(CA | Qt::Key_D)},
        {"rvActionParagraph1", K(CA | Qt::Key_P)},
        {"rvActionParaBorder1", K(CA | Qt::Key_B)},
        {"rvActionAlignLeft1", K(Qt::CTRL | Qt::Key_1)},
        {"rvActionAlignCenter", K(Qt::CTRL | Qt::Key_2)},
        {"rvActionAlignRight1", K(Qt::CTRL | Qt::Key_3)},
        {"rvActionAlignJustify1", K(Qt::CTRL | Qt::Key_4)},
        {"rvActionParaList1", K(CA | Qt::Key_L)},
        {"rvActionParaBullets1", K(CA | Qt::Key_U)},
        {"rvActionParaNumbering1", K(CA | Qt::Key_N)},
        {"rvActionWordWrap1", K(CA | Qt::Key_W)},
        {"rvActionIndentDec1", K(CA | Qt::Key_Left)},
        {"rvActionIndentInc1", K(CA | Qt::Key_Right)},
        {"rvActionParaColor1", K(Qt::CTRL | Qt::Key_R)},
        {"rvActionBackground1", K(CA | Qt::Key_G)},
        {"rvActionColor1", K(Qt::CTRL | Qt::Key_G)},
        {"rvActionFillColor1", K(CA | Qt::Key_O)},
        {"rvActionInsertPicture1", K(CA | Qt::Key_I)},
        {"rvActionInsertHLine1", K(CA | Qt::Key_H)},
        {"rvActionInsertHyperlink1", K(Qt::CTRL | Qt::Key_L)},
        {"rvActionInsertSymbol1", K(CA | Qt::Key_Y)},
        {"rvActionInsertTable1", K(Qt::CTRL | Qt::Key_T)},
        {"rvActionTableInsertColLeft1", K(CAS | Qt::Key_Left)},
        {"rvActionTableInsertColRight1", K(CAS | Qt::Key_Right)},
        {"rvActionTableInsertRowsAbove1", K(CAS | Qt::Key_Up)},
        {"rvActionTableInsertRowsBelow1", K(CAS | Qt::Key_Down)},
        {"rvActionTableDeleteRows1", K(Qt::CTRL | Qt::Key_Delete)},
        {"rvActionTableDeleteCols1", K(Qt::SHIFT | Qt::Key_Delete)},
        {"rvActionTableDeleteTable1", K(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
        {"rvActionTableSelectTable1", K(CAS | Qt::Key_F5)},
        {"rvActionTableSelectCols1", K(Qt::CTRL | Qt::SHIFT | Qt::Key_F5)},
        {"rvActionTableSelectRows1", K(CA | Qt::Key_F5)},
        {"rvActionTableSelectCell1", K(Qt::Key_F5)},
        {"rvActionTableCellVAlignTop1", K(CAS | Qt::Key_1)},
        {"rvActionTableCellVAlignMiddle1", K(CAS | Qt::Key_2)},
        {"rvActionTableCellVAlignBottom1", K(CAS | Qt::Key_3)},
        {"rvActionTableCellVAlignDefault1", K(CAS | Qt::Key_4)},
        {"rvActionTableCellLeftBorder1", K(CAS | Qt::Key_5)},
        {"rvActionTableCellTopBorder1", K(CAS | Qt::Key_6)},
        {"rvActionTableCellRightBorder1", K(CAS | Qt::Key_7)},
        {"rvActionTableCellBottomBorder1", K(CAS | Qt::Key_8)},
        {"rvActionTableCellAllBorders1", K(CAS | Qt::Key_9)},
        {"rvActionTableCellNoBorders1", K(CAS | Qt::Key_0)},
        {"rvActionTableSplitCells1", K(CAS | Qt::Key_D)},
        {"rvActionTableMergeCells1", K(CAS | Qt::Key_M)},
        {"rvActionTableGrid1", K(CAS | Qt::Key_V)},
        {"rvActionTableProperties1", K(CAS | Qt::Key_T)},
    };
    return table;
}

void TrvActionsResource::pcSetShortCut()
{
    for (const TShortcutRow &row : fcShortcutTable())
        if (QAction *action = fcAction(QString::fromLatin1(row.strAction)))
            action->setShortcut(row.Key);
}

QList<QAction *> TrvActionsResource::WindowShortcutActions() const
{
    QList<QAction *> found;
    for (QAction *action : FActions)
        if (!action->shortcut().isEmpty() && action != rvActionPrintPreview1)
            found.append(action);
    return found;
}

void TrvActionsResource::SetControl(QTextEdit *AEditor)
{
    if (FControl == AEditor)
        return;
    for (const QMetaObject::Connection &c : std::as_const(FControlConnections))
        disconnect(c);
    FControlConnections.clear();
    FControl = AEditor;
    if (AEditor) {
        const auto update = [this] { pcUpdateStates(); };
        FControlConnections = {
            connect(AEditor, &QTextEdit::currentCharFormatChanged, this, update),
            connect(AEditor, &QTextEdit::cursorPositionChanged, this, update),
            connect(AEditor, &QTextEdit::selectionChanged, this, update),
            connect(AEditor, &QTextEdit::undoAvailable, this, update),
            connect(AEditor, &QTextEdit::redoAvailable, this, update),
            // A widget sends destroyed() while QPointer still holds it, no longer a QTextEdit:
            // let go of it before the states are read.
            connect(AEditor, &QObject::destroyed, this,
                    [this] {
                        FControl = nullptr;
                        pcUpdateStates();
                    }),
        };
    }
    pcUpdateStates();
}

QTextEdit *TrvActionsResource::fcFocusedEditor()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto *editor = qobject_cast<QTextEdit *>(w))
            return editor;
    return nullptr;
}

QTextEdit *TrvActionsResource::fcTarget(const QAction *AAction) const
{
    if (AAction == rvActionPageSetup1 || AAction == rvActionSubscript1 ||
        AAction == rvActionSuperscript1 || AAction == rvActionTableGrid1)
        return fcFocusedEditor();
    return FControl;
}

QWidget *TrvActionsResource::fcDialogParent(QTextEdit *AEditor) const
{
    return AEditor ? AEditor->window() : nullptr;
}

void TrvActionsResource::pcExecute(QAction *AAction)
{
    QTextEdit *editor = fcTarget(AAction);
    const auto it = FCommands.constFind(AAction);
    if (!editor || it == FCommands.constEnd())
        return;
    if (FChangesText.value(AAction) && editor->isReadOnly()) {
        pcUpdateStates();
        return;
    }
    const QPointer<QTextEdit> guard = editor;
    (*it)(editor);
    if (guard) {
        pcGiveBackKeyboard(AAction, guard);
        emit executed(AAction, guard);
    }
    pcUpdateStates();
}

// A dialog that closes leaves the keyboard with no window under some window managers (the
// memo is a tool window they pass over): the memo takes it back so that typing goes on there.
// The find dialog stays open on purpose and keeps it.
void TrvActionsResource::pcGiveBackKeyboard(const QAction *AAction, QTextEdit *AEditor)
{
    if (AAction == rvActionFind1 || AAction == rvActionReplace1 || !AEditor->isVisible())
        return;
    const QWidget *active = QApplication::activeWindow();
    if (active && active->isVisible() && active != AEditor->window())
        return;
    AEditor->window()->activateWindow();
    AEditor->setFocus(Qt::OtherFocusReason);
}

void TrvActionsResource::pcUpdateStates()
{
    QTextEdit *e = FControl;
    if (e && e->textCursor().isNull()) {
        // The editor is in the middle of replacing its text: read it once that is done.
        FtmrUpdate->start();
        return;
    }
    const bool isEditor = e != nullptr;
    const bool isEditable = isEditor && !e->isReadOnly();
    for (QAction *action : std::as_const(FActions)) {
        if (!FCommands.contains(action))
            continue; // not built yet: stays greyed
        const bool isFocusTarget = fcTarget(action) != FControl;
        action->setEnabled((isEditor || isFocusTarget) &&
                           (!FChangesText.value(action) || isEditable || isFocusTarget));
    }
    if (!isEditor) {
        for (QAction *action : std::as_const(FActions))
            if (action->isCheckable())
                action->setChecked(false);
        return;
    }
    const QTextCursor cursor = e->textCursor();
    const bool hasSelection = cursor.hasSelection();
    rvActionCut1->setEnabled(isEditable && hasSelection);
    rvActionCopy1->setEnabled(hasSelection);
    rvActionPaste1->setEnabled(
        isEditable && FClipboard->fcCanInsert(e, QGuiApplication::clipboard()->mimeData()));
    rvActionPasteSpecial1->setEnabled(rvActionPaste1->isEnabled());
    rvActionUndo1->setEnabled(isEditable && e->document()->isUndoAvailable());
    rvActionRedo1->setEnabled(isEditable && e->document()->isRedoAvailable());
    rvActionRemovePageBreak1->setEnabled(isEditable && TrvEditCommands::fcHasPageBreak(e));

    using F = TrvFontCommands;
    const QTextCharFormat fmt = e->currentCharFormat();
    rvActionFontBold1->setChecked(F::fcIsOn(fmt, F::tgBold));
    rvActionFontItalic1->setChecked(F::fcIsOn(fmt, F::tgItalic));
    rvActionFontUnderline1->setChecked(F::fcIsOn(fmt, F::tgUnderline));
    rvActionFontStrikeout1->setChecked(F::fcIsOn(fmt, F::tgStrikeout));
    rvActionFontOverline1->setChecked(F::fcIsOn(fmt, F::tgOverline));
    rvActionFontAllCaps1->setChecked(F::fcIsOn(fmt, F::tgAllCaps));
    rvActionSubscript1->setChecked(F::fcIsOn(fmt, F::tgSubscript));
    rvActionSuperscript1->setChecked(F::fcIsOn(fmt, F::tgSuperscript));
    const int nSpacing = F::fcLineSpacing(e);
    rvActionLineSpacing1001->setChecked(nSpacing == 100);
    rvActionLineSpacing1501->setChecked(nSpacing == 150);
    rvActionLineSpacing2001->setChecked(nSpacing == 200);

    using P = TrvParaCommands;
    const Qt::Alignment align = P::fcAlignment(e);
    rvActionAlignLeft1->setChecked(align == Qt::AlignLeft || !align);
    rvActionAlignCenter->setChecked(align == Qt::AlignHCenter);
    rvActionAlignRight1->setChecked(align == Qt::AlignRight);
    rvActionAlignJustify1->setChecked(align == Qt::AlignJustify);
    const QTextListFormat::Style list = P::fcListStyle(e);
    rvActionParaBullets1->setChecked(list == QTextListFormat::ListDisc);
    rvActionParaNumbering1->setChecked(list == QTextListFormat::ListDecimal);
    rvActionWordWrap1->setChecked(P::fcWordWrap(e));
    const int nIndent = P::fcIndent(e);
    rvActionIndentDec1->setEnabled(isEditable && nIndent > 0);
    rvActionIndentInc1->setEnabled(isEditable && nIndent < nIndentMax);
    rvActionShowSpecialCharacters1->setChecked(e->document()->defaultTextOption().flags() &
                                               QTextOption::ShowLineAndParagraphSeparators);
    for (const TStateUpdate &update : std::as_const(FStateUpdates))
        update(e, isEditable);
}

void TrvActionsResource::SetFind(const QString &AText, QTextDocument::FindFlags AFlags)
{
    FstrFindText = AText;
    FFindFlags = AFlags;
}

bool TrvActionsResource::fcFindNext(QTextEdit *AEditor, bool AisQuiet)
{
    if (TfrmFindReplace::fcFind(AEditor, FstrFindText, FFindFlags))
        return true;
    if (!AisQuiet)
        NQMessageBox::MessageBoxNQ(TfrmFindReplace::fcNotFoundText(FstrFindText),
                                   QStringLiteral("찾기"),
                                   NQMessageBox::MB_OK | NQMessageBox::MB_ICONINFORMATION);
    return false;
}

void TrvActionsResource::pcFind(QTextEdit *AEditor, bool AisReplace)
{
    if (!FfrmFind) {
        // One dialog for all memos; it works on whichever memo the commands point at.
        FfrmFind = std::make_unique<TfrmFindReplace>();
        const auto take = [this] { SetFind(FfrmFind->FindText(), FfrmFind->Flags()); };
        connect(FfrmFind.get(), &TfrmFindReplace::findNext, this, [this, take] {
            take();
            if (FControl)
                fcFindNext(FControl);
        });
        connect(FfrmFind.get(), &TfrmFindReplace::replaceOne, this, [this, take] {
            take();
            if (!FControl || FControl->isReadOnly())
                return;
            if (!TfrmFindReplace::fcReplace(FControl, FstrFindText, FfrmFind->ReplaceText(),
                                            FFindFlags))
                fcFindNext(FControl);
        });
        connect(FfrmFind.get(), &TfrmFindReplace::replaceAll, this, [this, take] {
            take();
            if (!FControl || FControl->isReadOnly())
                return;
            const int n = TfrmFindReplace::fcReplaceAll(FControl, FstrFindText,
                                                        FfrmFind->ReplaceText(), FFindFlags);
            NQMessageBox::MessageBoxNQ(n > 0 ? QStringLiteral("%1개를 바꾸었습니다.").arg(n)
                                             : TfrmFindReplace::fcNotFoundText(FstrFindText),
                                       QStringLiteral("찾아 바꾸기"),
                                       NQMessageBox::MB_OK | NQMessageBox::MB_ICONINFORMATION);
        });
    }
    FfrmFind->SetReplaceMode(AisReplace && !AEditor->isReadOnly());
    FfrmFind->SetFlags(FFindFlags);
    const QString selected = AEditor->textCursor().selectedText();
    FfrmFind->SetFindText(!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)
                              ? selected
                              : FstrFindText);
    FfrmFind->show();
    FfrmFind->raise();
    FfrmFind->activateWindow();
    FfrmFind->edtFind->setFocus();
}
