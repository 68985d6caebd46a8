#pragma once

#include <QList>
#include <QObject>
#include <QSet>

class QAction;
class QComboBox;
class QMenu;
class QSpinBox;

// The "문서도구" part of a memo's context menu: the submenus 편집, 폰트, 단락, 배경, 표, 삽입
// and 인쇄 with their entries, in the menu's order. Entries start with their own captions;
// binding (TMemoActionBinder) ties each to its command of the shared actions module. All but
// 편집 are filled when first opened (built is then emitted); their fields are null until then.
class TMemoDocToolsMenu : public QObject
{
    Q_OBJECT
public:
    // Appends the submenus to AMenu where it stands.
    explicit TMemoDocToolsMenu(QMenu *AMenu);

    QMenu *mnuEdit = nullptr;
    QAction *mnuCut = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuPaste = nullptr;
    QAction *mnuPasteSpecial = nullptr;
    QAction *mnuUndo = nullptr;
    QAction *mnuRedo = nullptr;
    QAction *mnuFind = nullptr;
    QAction *mnuFindNext = nullptr;
    QAction *mnuReplace = nullptr;
    QAction *mnuCharCase = nullptr;
    QAction *mnuPageBreak = nullptr;
    QAction *mnuRemovePageBreak = nullptr;
    QAction *mnuSelectAll = nullptr;

    QMenu *mnuFont = nullptr;
    QComboBox *cboFontName = nullptr;
    QSpinBox *edtFontSize = nullptr;
    QAction *mnuFontEx = nullptr;
    QAction *mnuFontBold = nullptr;
    QAction *mnuFontItalic = nullptr;
    QAction *mnuFontUnderline = nullptr;
    QAction *mnuFontStrikeout = nullptr;
    QAction *mnuFontOverline = nullptr;
    QAction *mnuFontAllCaps = nullptr;
    QAction *mnuFontGrowOnePoint = nullptr;
    QAction *mnuFontShrinkOnePoint = nullptr;
    QAction *mnuFontLineSpacing10 = nullptr;
    QAction *mnuFontLineSpacing15 = nullptr;
    QAction *mnuFontLineSpacing20 = nullptr;
    QAction *mnuFontColor = nullptr;
    QAction *mnuFontBackColor = nullptr;

    QMenu *mnuParagraph = nullptr;
    QAction *mnuParagraphEx = nullptr;
    QAction *mnuParaBorder = nullptr;
    QAction *mnuShowSpecialCharacters = nullptr;
    QAction *mnuAlignLeft = nullptr;
    QAction *mnuAlignCenter = nullptr;
    QAction *mnuAlignRight = nullptr;
    QAction *mnuAlignJustify = nullptr;
    QAction *mnuParaList = nullptr;
    QAction *mnuBullets = nullptr;
    QAction *mnuNumbering = nullptr;
    QAction *mnuWordWrap = nullptr;
    QAction *mnuIndentDec = nullptr;
    QAction *mnuIndentInc = nullptr;
    QAction *mnuParaColor = nullptr;
    QAction *mnuFillColor = nullptr;

    QMenu *mnuFormat = nullptr;
    QAction *mnuBackground = nullptr;
    QAction *mnuColor = nullptr;

    QMenu *mnuTable = nullptr;
    QAction *mnuInsertTable = nullptr;
    QAction *mnuTableInsertColLeft = nullptr;
    QAction *mnuTableInsertColRight = nullptr;
    QAction *mnuTableInsertRowsAbove = nullptr;
    QAction *mnuTableInsertRowsBelow = nullptr;
    QAction *mnuTableDeleteRows = nullptr;
    QAction *mnuTableDeleteCols = nullptr;
    QAction *mnuTableDeleteTable = nullptr;
    QMenu *mnuTableSelect = nullptr;
    QAction *mnuTableSelectTable = nullptr;
    QAction *mnuTableSelectCols = nullptr;
    QAction *mnuTableSelectRows = nullptr;
    QAction *mnuTableSelectCell = nullptr;
    QMenu *mnuTableAlign = nullptr;
    QAction *mnuTableCellVAlignTop = nullptr;
    QAction *mnuTableCellVAlignMiddle = nullptr;
    QAction *mnuTableCellVAlignBottom = nullptr;
    QAction *mnuTableCellVAlignDefault = nullptr;
    QMenu *mnuTableBorder = nullptr;
    QAction *mnuTableCellLeftBorder = nullptr;
    QAction *mnuTableCellTopBorder = nullptr;
    QAction *mnuTableCellRightBorder = nullptr;
    QAction *mnuTableCellBottomBorder = nullptr;
    QAction *mnuTableCellAllBorders = nullptr;
    QAction *mnuTableCellNoBorders = nullptr;
    QAction *mnuTableSplitCells = nullptr;
    QAction *mnuTableMergeCells = nullptr;
    QAction *mnuTableGrid = nullptr;
    QAction *mnuTableProperties = nullptr;

    QMenu *mnuInsert = nullptr;
    QAction *mnuInsertFile = nullptr;
    QAction *mnuInsertPicture = nullptr;
    QAction *mnuInsertHLine = nullptr;
    QAction *mnuInsertHyperlink = nullptr;
    QAction *mnuInsertSymbol = nullptr;
    QAction *mnuProperties = nullptr;

    QMenu *mnuStandard = nullptr;
    QAction *mnuPrintPreview = nullptr;
    QAction *mnuPrintNow = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuPrintSetup = nullptr;

    // Which command of the actions module each entry is bound to, in menu order.
    struct TBinding
    {
        QAction *Entry;
        const char *strCommand;
    };
    const QList<TBinding> &Bindings() const { return FBindings; }
    // The submenus that show the commands' pictures.
    QList<QMenu *> CommandMenus() const;
    // Fills a submenu now (nothing when it is filled already), or all of them.
    void pcBuild(QMenu *AMenu);
    void pcBuildAll();

signals:
    void built(QMenu *AMenu);

private:
    QAction *pcEntry(QMenu *AMenu, QAction *&AField, const QString &ACaption, const char *ACommand);
    void pcBuildEdit(QMenu *AMenu);
    void pcBuildFont(QMenu *AMenu);
    void pcBuildParagraph(QMenu *AMenu);
    void pcBuildTable(QMenu *AMenu);
    void pcBuildInsert(QMenu *AMenu);
    void pcBuildPrint(QMenu *AMenu);
    QList<TBinding> FBindings;
    QSet<QMenu *> FBuilt;
};
