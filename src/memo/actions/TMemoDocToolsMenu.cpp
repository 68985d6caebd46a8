/*
 * Builds the document-tools submenus of a memo's context menu and records, for each entry it
 * creates, the command name that entry is to be bound to. The constructor appends seven submenus
 * to the given menu and fills 편집 at once. It connects each of the other six to pcBuild through
 * aboutToShow, so each is filled the first time it is shown, and pcBuildAll fills any that are
 * still empty. pcBuild keeps a set of filled menus, so nothing is added twice, and it emits built
 * once per menu. Every entry goes through pcEntry, which stores the new action in its public field
 * and appends the pair to FBindings.
 */
#include "TMemoDocToolsMenu.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QWidgetAction>

namespace {
// Puts a caption and a field side by side in one row widget. The label is parented to box
// directly, and the layout reparents AField into box, so both are destroyed with the row. Stretch
// 1 lets the field take whatever width the label leaves.
QWidget *fcFieldRow(const QString &ACaption, QWidget *AField)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(24, 2, 6, 2);
    layout->addWidget(new QLabel(ACaption, box));
    layout->addWidget(AField, 1);
    return box;
}

// Embeds the row in the menu through a QWidgetAction. As the action's default widget, the row is
// owned by the action, and the action is owned by AMenu, so the combo box or spin box lives
// exactly as long as the menu does.
void pcAddField(QMenu *AMenu, const QString &ACaption, QWidget *AField)
{
    auto *item = new QWidgetAction(AMenu);
    item->setDefaultWidget(fcFieldRow(ACaption, AField));
    AMenu->addAction(item);
}
} // namespace

// The object is a child of AMenu, so it is destroyed with the menu. The aboutToShow connections
// made below use this as their context, so they are dropped at the same moment.
TMemoDocToolsMenu::TMemoDocToolsMenu(QMenu *AMenu) : QObject(AMenu)
{
    setObjectName(QStringLiteral("DocTools"));
    // 편집 is built at once: the memo window and its tests name its entries. The other
    // submenus fill themselves when first opened, so that a memo's menu costs little
    // until it is used (most memos never open their font or table submenus).
    mnuEdit = AMenu->addMenu(QStringLiteral("편집(&O)"));
    // Because 편집 is filled here, its action fields are non-null as soon as the constructor
    // returns, and its entries are always the first ones in FBindings.
    pcBuildEdit(mnuEdit);
    // The remaining submenus start empty, and their action fields stay null until pcBuild runs for
    // them.
    mnuFont = AMenu->addMenu(QStringLiteral("폰트(&F)"));
    mnuParagraph = AMenu->addMenu(QStringLiteral("단락(&P)"));
    mnuFormat = AMenu->addMenu(QStringLiteral("배경(&F)"));
    mnuTable = AMenu->addMenu(QStringLiteral("표(&T)"));
    mnuInsert = AMenu->addMenu(QStringLiteral("삽입(&I)"));
    mnuStandard = AMenu->addMenu(QStringLiteral("인쇄(&S)"));
    // The object names are set from this table in a loop, so each top-level submenu can be looked
    // up by the same name as its field.
    const std::pair<QMenu *, const char *> names[] = {
        {mnuEdit, "mnuEdit"},        {mnuFont, "mnuFont"},   {mnuParagraph, "mnuParagraph"},
        {mnuFormat, "mnuFormat"},    {mnuTable, "mnuTable"}, {mnuInsert, "mnuInsert"},
        {mnuStandard, "mnuStandard"}};
    for (const auto &entry : names) {
        QMenu *menu = entry.first; // a structured binding cannot be captured by clang 14
        menu->setObjectName(QString::fromLatin1(entry.second));
        // mnuEdit is skipped because it is already filled. Calling pcBuild on it would only mark
        // it in FBuilt and emit built on its first show.
        if (menu != mnuEdit)
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { pcBuild(menu); });
    }
}

// FBuilt is checked and marked before any building starts, so later aboutToShow signals and
// pcBuildAll return at once. A menu that matches none of the branches, such as mnuEdit, is still
// marked and still gets built emitted.
void TMemoDocToolsMenu::pcBuild(QMenu *AMenu)
{
    if (FBuilt.contains(AMenu))
        return;
    FBuilt.insert(AMenu);
    if (AMenu == mnuFont) {
        pcBuildFont(mnuFont);
    } else if (AMenu == mnuParagraph) {
        pcBuildParagraph(mnuParagraph);
    } else if (AMenu == mnuFormat) {
        // 배경 has no builder method of its own; its two entries are added inline here.
        pcEntry(mnuFormat, mnuBackground, QStringLiteral("배경(&B)..."), "rvActionBackground1");
        pcEntry(mnuFormat, mnuColor, QStringLiteral("배경색(&C)..."), "rvActionColor1");
    } else if (AMenu == mnuTable) {
        pcBuildTable(mnuTable);
    } else if (AMenu == mnuInsert) {
        pcBuildInsert(mnuInsert);
    } else if (AMenu == mnuStandard) {
        pcBuildPrint(mnuStandard);
    }
    // Emitted only on the first call for each menu, and only after its entries have been appended
    // to Bindings, so listeners see the new bindings already in place.
    emit built(AMenu);
}

// Fills the menus in the same order the constructor added them. Menus that were already opened are
// skipped by pcBuild, so built is emitted only for the rest. mnuEdit is not in this list.
void TMemoDocToolsMenu::pcBuildAll()
{
    for (QMenu *menu : {mnuFont, mnuParagraph, mnuFormat, mnuTable, mnuInsert, mnuStandard})
        pcBuild(menu);
}

// Adds one entry to AMenu, writes it into the caller's field through the reference, records its
// binding, and returns that same action. An empty ACaption gives an entry with no text of its own.
QAction *TMemoDocToolsMenu::pcEntry(QMenu *AMenu, QAction *&AField, const QString &ACaption,
                                    const char *ACommand)
{
    AField = AMenu->addAction(ACaption);
    // FBindings is kept in creation order. Within one submenu this follows the menu's order, but
    // across submenus it follows the order in which they were first filled.
    FBindings.append({AField, ACommand});
    return AField;
}

void TMemoDocToolsMenu::pcBuildEdit(QMenu *m)
{
    pcEntry(m, mnuCut, QStringLiteral("잘라내기(&T)"), "rvActionCut1");
    pcEntry(m, mnuCopy, QStringLiteral("복사하기(&C)"), "rvActionCopy1");
    pcEntry(m, mnuPaste, QStringLiteral("붙여넣기(&P)"), "rvActionPaste1");
    pcEntry(m, mnuPasteSpecial, QStringLiteral("확장 붙여넣기(&S)..."), "rvActionPasteSpecial1");
    // Separators are added directly and never go through pcEntry, so Bindings holds real entries
    // only.
    m->addSeparator();
    pcEntry(m, mnuUndo, QStringLiteral("되돌리기(&U)"), "rvActionUndo1");
    pcEntry(m, mnuRedo, QStringLiteral("다시하기(&R)"), "rvActionRedo1");
    m->addSeparator();
    pcEntry(m, mnuFind, QStringLiteral("찾기(&F)..."), "rvActionFind1");
    pcEntry(m, mnuFindNext, QStringLiteral("다음 찾기(&N)"), "rvActionFindNext1");
    pcEntry(m, mnuReplace, QStringLiteral("찾아 바꾸기(&R)..."), "rvActionReplace1");
    m->addSeparator();
    pcEntry(m, mnuCharCase, QStringLiteral("대소문자 변환"), "rvActionCharCase1");
    m->addSeparator();
    pcEntry(m, mnuPageBreak, QStringLiteral("페이지 나눔(&I)"), "rvActionInsertPageBreak1");
    pcEntry(m, mnuRemovePageBreak, QStringLiteral("페이지 나눔 취소(&R)"),
            "rvActionRemovePageBreak1");
    m->addSeparator();
    pcEntry(m, mnuSelectAll, QStringLiteral("전체 선택"), "rvActionSelectAll1");
}

void TMemoDocToolsMenu::pcBuildFont(QMenu *m)
{
    // Created without a parent; pcAddField below places it in a row widget, which becomes its
    // parent.
    cboFontName = new QComboBox;
    cboFontName->setObjectName(QStringLiteral("cboFontName"));
    // Editable with no completer and NoInsert: typed text stays in the edit field as typed, and it
    // is never added to the list of items.
    cboFontName->setEditable(true);
    cboFontName->setCompleter(nullptr); // no completion: what is typed is what is meant
    cboFontName->setInsertPolicy(QComboBox::NoInsert);
    cboFontName->setMinimumWidth(150);
    // The families are read once, when this submenu is first built, so fonts installed afterwards
    // do not appear in this menu.
    cboFontName->addItems(QFontDatabase::families());
    pcAddField(m, QStringLiteral("폰트"), cboFontName);
    edtFontSize = new QSpinBox;
    edtFontSize->setObjectName(QStringLiteral("edtFontSize"));
    // Sizes run from 1 to 1638; values outside that range cannot be reached with the arrows or the
    // wheel.
    edtFontSize->setRange(1, 1638);
    // Changed with its arrows or the wheel, not typed into.
    if (auto *text = edtFontSize->findChild<QLineEdit *>())
        text->setReadOnly(true);
    pcAddField(m, QStringLiteral("크기"), edtFontSize);
    pcEntry(m, mnuFontEx, QStringLiteral("폰트 확장(&F)..."), "rvActionFontEx1");
    m->addSeparator();
    pcEntry(m, mnuFontBold, QStringLiteral("굵게(&B)"), "rvActionFontBold1");
    pcEntry(m, mnuFontItalic, QStringLiteral("이텔릭(&I)"), "rvActionFontItalic1");
    pcEntry(m, mnuFontUnderline, QStringLiteral("밑줄(&U)"), "rvActionFontUnderline1");
    pcEntry(m, mnuFontStrikeout, QStringLiteral("가운데줄(&S)"), "rvActionFontStrikeout1");
    pcEntry(m, mnuFontOverline, QStringLiteral("윗줄(&O)"), "rvActionFontOverline1");
    pcEntry(m, mnuFontAllCaps, QStringLiteral("모두 대문자(&A)"), "rvActionFontAllCaps1");
    m->addSeparator();
    pcEntry(m, mnuFontGrowOnePoint, QStringLiteral("한포인트 키우기(&R)"),
            "rvActionFontGrowOnePoint1");
    pcEntry(m, mnuFontShrinkOnePoint, QStringLiteral("한포인트 줄이기(&N)"),
            "rvActionFontShrinkOnePoint1");
    m->addSeparator();
    // These three line-spacing entries have empty captions.
    pcEntry(m, mnuFontLineSpacing10, QString(), "rvActionLineSpacing1001");
    pcEntry(m, mnuFontLineSpacing15, QString(), "rvActionLineSpacing1501");
    pcEntry(m, mnuFontLineSpacing20, QString(), "rvActionLineSpacing2001");
    m->addSeparator();
    pcEntry(m, mnuFontColor, QStringLiteral("폰트 색(&C)..."), "rvActionFontColor1");
    pcEntry(m, mnuFontBackColor, QStringLiteral("배경 색(&K)..."), "rvActionFontBackColor1");
}

void TMemoDocToolsMenu::pcBuildParagraph(QMenu *m)
{
    pcEntry(m, mnuParagraphEx, QStringLiteral("단락(&P)..."), "rvActionParagraph1");
    pcEntry(m, mnuParaBorder, QStringLiteral("단락선과 배경(&B)..."), "rvActionParaBorder1");
    pcEntry(m, mnuShowSpecialCharacters, QStringLiteral("단락기호(&N)"),
            "rvActionShowSpecialCharacters1");
    m->addSeparator();
    pcEntry(m, mnuAlignLeft, QStringLiteral("왼쪽 정렬(&L)"), "rvActionAlignLeft1");
    pcEntry(m, mnuAlignCenter, QStringLiteral("가운데 정렬(&C)"), "rvActionAlignCenter");
    pcEntry(m, mnuAlignRight, QStringLiteral("오른쪽 정렬(&R)"), "rvActionAlignRight1");
    pcEntry(m, mnuAlignJustify, QStringLiteral("양쪽 정렬(&J)"), "rvActionAlignJustify1");
    m->addSeparator();
    pcEntry(m, mnuParaList, QStringLiteral("블렛과 넘버링(&B)..."), "rvActionParaList1");
    pcEntry(m, mnuBullets, QStringLiteral("블렛(&B)"), "rvActionParaBullets1");
    pcEntry(m, mnuNumbering, QStringLiteral("넘버링(&N)"), "rvActionParaNumbering1");
    m->addSeparator();
    pcEntry(m, mnuWordWrap, QStringLiteral("워드랩(&W)"), "rvActionWordWrap1");
    m->addSeparator();
    pcEntry(m, mnuIndentDec, QStringLiteral("내여쓰기(&D)"), "rvActionIndentDec1");
    pcEntry(m, mnuIndentInc, QStringLiteral("들여쓰기(&I)"), "rvActionIndentInc1");
    m->addSeparator();
    pcEntry(m, mnuParaColor, QStringLiteral("단락 배경 색(&B)..."), "rvActionParaColor1");
    pcEntry(m, mnuFillColor, QStringLiteral("색 채움(&F)..."), "rvActionFillColor1");
}

void TMemoDocToolsMenu::pcBuildTable(QMenu *m)
{
    pcEntry(m, mnuInsertTable, QStringLiteral("테이블 삽입(&I)..."), "rvActionInsertTable1");
    m->addSeparator();
    pcEntry(m, mnuTableInsertColLeft, QStringLiteral("왼쪽으로 열 삽입(&L)"),
            "rvActionTableInsertColLeft1");
    pcEntry(m, mnuTableInsertColRight, QStringLiteral("오른쪽으로 열 삽입(&R)"),
            "rvActionTableInsertColRight1");
    m->addSeparator();
    pcEntry(m, mnuTableInsertRowsAbove, QStringLiteral("열 위로 삽입(&A)"),
            "rvActionTableInsertRowsAbove1");
    pcEntry(m, mnuTableInsertRowsBelow, QStringLiteral("열 아래로 삽입(&B)"),
            "rvActionTableInsertRowsBelow1");
    m->addSeparator();
    pcEntry(m, mnuTableDeleteRows, QStringLiteral("모든 열 삭제(&O)"), "rvActionTableDeleteRows1");
    pcEntry(m, mnuTableDeleteCols, QStringLiteral("모든 행 삭제(&C)"), "rvActionTableDeleteCols1");
    pcEntry(m, mnuTableDeleteTable, QStringLiteral("테이블 지우기(&D)"),
            "rvActionTableDeleteTable1");
    m->addSeparator();
    // The nested table submenus are filled right away rather than on first show. They are named
    // here because the constructor's loop names only the seven top-level menus.
    mnuTableSelect = m->addMenu(QStringLiteral("선택"));
    mnuTableSelect->setObjectName(QStringLiteral("mnuTableSelect"));
    pcEntry(mnuTableSelect, mnuTableSelectTable, QStringLiteral("테이블 선택(&T)"),
            "rvActionTableSelectTable1");
    pcEntry(mnuTableSelect, mnuTableSelectCols, QStringLiteral("행 선택(&U)"),
            "rvActionTableSelectCols1");
    pcEntry(mnuTableSelect, mnuTableSelectRows, QStringLiteral("열 선택(&W)"),
            "rvActionTableSelectRows1");
    pcEntry(mnuTableSelect, mnuTableSelectCell, QStringLiteral("셀 선택(&E)"),
            "rvActionTableSelectCell1");
    m->addSeparator();
    mnuTableAlign = m->addMenu(QStringLiteral("셀 정렬"));
    mnuTableAlign->setObjectName(QStringLiteral("mnuTableAlign"));
    pcEntry(mnuTableAlign, mnuTableCellVAlignTop, QStringLiteral("셀 위로 정렬(&T)"),
            "rvActionTableCellVAlignTop1");
    pcEntry(mnuTableAlign, mnuTableCellVAlignMiddle, QStringLiteral("셀 중앙 정렬(&M)"),
            "rvActionTableCellVAlignMiddle1");
    pcEntry(mnuTableAlign, mnuTableCellVAlignBottom, QStringLiteral("셀 밑으로 정렬(&B)"),
            "rvActionTableCellVAlignBottom1");
    pcEntry(mnuTableAlign, mnuTableCellVAlignDefault, QStringLiteral("기본 셀 세로 정렬(&D)"),
            "rvActionTableCellVAlignDefault1");
    mnuTableBorder = m->addMenu(QStringLiteral("셀 외곽"));
    mnuTableBorder->setObjectName(QStringLiteral("mnuTableBorder"));
    pcEntry(mnuTableBorder, mnuTableCellLeftBorder, QStringLiteral("왼쪽 외곽(&L)"),
            "rvActionTableCellLeftBorder1");
    pcEntry(mnuTableBorder, mnuTableCellTopBorder, QStringLiteral("위쪽 외곽(&T)"),
            "rvActionTableCellTopBorder1");
    pcEntry(mnuTableBorder, mnuTableCellRightBorder, QStringLiteral("오른쪽 외곽(&R)"),
            "rvActionTableCellRightBorder1");
    pcEntry(mnuTableBorder, mnuTableCellBottomBorder, QStringLiteral("아래쪽 외곽(&B)"),
            "rvActionTableCellBottomBorder1");
    pcEntry(mnuTableBorder, mnuTableCellAllBorders, QStringLiteral("모든 외곽(&A)"),
            "rvActionTableCellAllBorders1");
    pcEntry(mnuTableBorder, mnuTableCellNoBorders, QStringLiteral("외곽 없음(&N)"),
            "rvActionTableCellNoBorders1");
    m->addSeparator();
    pcEntry(m, mnuTableSplitCells, QString(), "rvActionTableSplitCells1");
    pcEntry(m, mnuTableMergeCells, QString(), "rvActionTableMergeCells1");
    m->addSeparator();
    pcEntry(m, mnuTableGrid, QStringLiteral("그리드 선 보기(&G)"), "rvActionTableGrid1");
    m->addSeparator();
    pcEntry(m, mnuTableProperties, QStringLiteral("테이블 속성(&P)..."),
            "rvActionTableProperties1");
}

void TMemoDocToolsMenu::pcBuildInsert(QMenu *m)
{
    pcEntry(m, mnuInsertFile, QStringLiteral("파일(&F)..."), "rvActionInsertFile1");
    pcEntry(m, mnuInsertPicture, QStringLiteral("그림(&P)..."), "rvActionInsertPicture1");
    pcEntry(m, mnuInsertHLine, QStringLiteral("수평 선(&H)"), "rvActionInsertHLine1");
    pcEntry(m, mnuInsertHyperlink, QStringLiteral("하이퍼 링크(&L)..."),
            "rvActionInsertHyperlink1");
    pcEntry(m, mnuInsertSymbol, QStringLiteral("기호(&S)..."), "rvActionInsertSymbol1");
    pcEntry(m, mnuProperties, QStringLiteral("객체 속성(&P)..."), "rvActionItemProperties1");
}

void TMemoDocToolsMenu::pcBuildPrint(QMenu *m)
{
    pcEntry(m, mnuPrintPreview, QStringLiteral("인쇄 미리보기(&R)..."), "rvActionPrintPreview1");
    // The quick-print entry has an empty caption.
    pcEntry(m, mnuPrintNow, QString(), "rvActionQuickPrint1");
    pcEntry(m, mnuPrint, QStringLiteral("인쇄(&P)..."), "rvActionPrint1");
    pcEntry(m, mnuPrintSetup, QStringLiteral("인쇄 설정(&G)..."), "rvActionPageSetup1");
}

// Returns all seven top-level submenus, with mnuStandard placed first rather than in display
// order. The nested table submenus are not included. A menu that has not been built yet is
// returned empty.
QList<QMenu *> TMemoDocToolsMenu::CommandMenus() const
{
    return {mnuStandard, mnuEdit, mnuFont, mnuParagraph, mnuFormat, mnuTable, mnuInsert};
}
