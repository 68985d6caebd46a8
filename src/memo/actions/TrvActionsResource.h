#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>
#include <memory>

class QAction;
class QTimer;
class QTextEdit;
class TNQRichClipboard;
class TfrmFindReplace;

// The editing commands every memo shares: one instance, owned by the main form and created
// before any memo window, whose actions always work on the editor of the active memo (the
// window points them at its editor when it becomes active). Each memo's menu shows these
// commands; their checked and enabled states follow the editor they point at.
class TrvActionsResource : public QObject
{
    Q_OBJECT
public:
    static constexpr int nIndentMax = 200;
    static constexpr int nIndentStep = 24;

    explicit TrvActionsResource(QObject *AParent = nullptr);
    ~TrvActionsResource() override;

    // ---- 편집
    QAction *rvActionCut1 = nullptr;
    QAction *rvActionCopy1 = nullptr;
    QAction *rvActionPaste1 = nullptr;
    QAction *rvActionPasteSpecial1 = nullptr;
    QAction *rvActionUndo1 = nullptr;
    QAction *rvActionRedo1 = nullptr;
    QAction *rvActionFind1 = nullptr;
    QAction *rvActionFindNext1 = nullptr;
    QAction *rvActionReplace1 = nullptr;
    QAction *rvActionCharCase1 = nullptr;
    QAction *rvActionInsertPageBreak1 = nullptr;
    QAction *rvActionRemovePageBreak1 = nullptr;
    QAction *rvActionSelectAll1 = nullptr;
    // ---- 폰트
    QAction *rvActionFontEx1 = nullptr;
    QAction *rvActionFontBold1 = nullptr;
    QAction *rvActionFontItalic1 = nullptr;
    QAction *rvActionFontUnderline1 = nullptr;
    QAction *rvActionFontStrikeout1 = nullptr;
    QAction *rvActionFontOverline1 = nullptr;
    QAction *rvActionFontAllCaps1 = nullptr;
    QAction *rvActionFontGrowOnePoint1 = nullptr;
    QAction *rvActionFontShrinkOnePoint1 = nullptr;
    QAction *rvActionLineSpacing1001 = nullptr;
    QAction *rvActionLineSpacing1501 = nullptr;
    QAction *rvActionLineSpacing2001 = nullptr;
    QAction *rvActionFontColor1 = nullptr;
    QAction *rvActionFontBackColor1 = nullptr;
    QAction *rvActionSubscript1 = nullptr;
    QAction *rvActionSuperscript1 = nullptr;
    // ---- 단락
    QAction *rvActionParagraph1 = nullptr;
    QAction *rvActionParaBorder1 = nullptr;
    QAction *rvActionShowSpecialCharacters1 = nullptr;
    QAction *rvActionAlignLeft1 = nullptr;
    QAction *rvActionAlignCenter = nullptr;
    QAction *rvActionAlignRight1 = nullptr;
    QAction *rvActionAlignJustify1 = nullptr;
    QAction *rvActionParaList1 = nullptr;
    QAction *rvActionParaBullets1 = nullptr;
    QAction *rvActionParaNumbering1 = nullptr;
    QAction *rvActionWordWrap1 = nullptr;
    QAction *rvActionIndentDec1 = nullptr;
    QAction *rvActionIndentInc1 = nullptr;
    QAction *rvActionParaColor1 = nullptr;
    QAction *rvActionFillColor1 = nullptr;
    // ---- 배경
    QAction *rvActionBackground1 = nullptr;
    QAction *rvActionColor1 = nullptr;
    // ---- 표 (commands still without an implementation are disabled)
    QAction *rvActionInsertTable1 = nullptr;
    QAction *rvActionTableInsertColLeft1 = nullptr;
    QAction *rvActionTableInsertColRight1 = nullptr;
    QAction *rvActionTableInsertRowsAbove1 = nullptr;
    QAction *rvActionTableInsertRowsBelow1 = nullptr;
    QAction *rvActionTableDeleteRows1 = nullptr;
    QAction *rvActionTableDeleteCols1 = nullptr;
    QAction *rvActionTableDeleteTable1 = nullptr;
    QAction *rvActionTableSelectTable1 = nullptr;
    QAction *rvActionTableSelectCols1 = nullptr;
    QAction *rvActionTableSelectRows1 = nullptr;
    QAction *rvActionTableSelectCell1 = nullptr;
    QAction *rvActionTableCellVAlignTop1 = nullptr;
    QAction *rvActionTableCellVAlignMiddle1 = nullptr;
    QAction *rvActionTableCellVAlignBottom1 = nullptr;
    QAction *rvActionTableCellVAlignDefault1 = nullptr;
    QAction *rvActionTableCellLeftBorder1 = nullptr;
    QAction *rvActionTableCellTopBorder1 = nullptr;
    QAction *rvActionTableCellRightBorder1 = nullptr;
    QAction *rvActionTableCellBottomBorder1 = nullptr;
    QAction *rvActionTableCellAllBorders1 = nullptr;
    QAction *rvActionTableCellNoBorders1 = nullptr;
    QAction *rvActionTableSplitCells1 = nullptr;
    QAction *rvActionTableMergeCells1 = nullptr;
    QAction *rvActionTableGrid1 = nullptr;
    QAction *rvActionTableProperties1 = nullptr;
    // ---- 삽입
    QAction *rvActionInsertFile1 = nullptr;
    QAction *rvActionInsertPicture1 = nullptr;
    QAction *rvActionInsertHLine1 = nullptr;
    QAction *rvActionInsertHyperlink1 = nullptr;
    QAction *rvActionInsertSymbol1 = nullptr;
    QAction *rvActionItemProperties1 = nullptr;
    // ---- 인쇄
    QAction *rvActionPrintPreview1 = nullptr;
    QAction *rvActionQuickPrint1 = nullptr;
    QAction *rvActionPrint1 = nullptr;
    QAction *rvActionPageSetup1 = nullptr;

    const QList<QAction *> &Actions() const { return FActions; }
    QAction *fcAction(const QString &AName) const;

    // The editing shortcut table, as the main form gives it at start-up (replacing the
    // actions' own keys). Rows name actions by field.
    struct TShortcutRow
    {
        const char *strAction;
        QKeySequence Key;
    };
    static const QList<TShortcutRow> &fcShortcutTable();
    void pcSetShortCut();
    // The actions whose keys a memo window answers while it has the focus. Print preview
    // shares Ctrl+Alt+Q with paste special; the key pastes, so it is left out.
    QList<QAction *> WindowShortcutActions() const;

    // Command groups built in units of their own (tables, insertion, printing) give their
    // greyed actions a command here, and keep their actions' states through a state update
    // that runs after every update of the common states, with the editor the commands
    // point at (never null).
    using TCommand = std::function<void(QTextEdit *)>;
    using TStateUpdate = std::function<void(QTextEdit *AEditor, bool AisEditable)>;
    void pcSetCommand(QAction *AAction, TCommand ACommand, bool AisChangesText = true);
    void pcAddStateUpdate(TStateUpdate AUpdate);
    // The window a command's dialog belongs to: the memo of AEditor.
    QWidget *fcDialogParent(QTextEdit *AEditor) const;

    // Re-targeting: the editor the commands work on.
    void SetControl(QTextEdit *AEditor);
    QTextEdit *Control() const { return FControl; }
    // The editor a command acts on: the one it points at, except for page setup, subscript,
    // superscript and the table grid, which act on the editor that has the focus.
    QTextEdit *fcTarget(const QAction *AAction) const;
    static QTextEdit *fcFocusedEditor();
    void pcUpdateStates();

    // The extended font command run without its dialog (the menu's font name and size
    // entries): only the properties named are applied to the selection.
    enum TFontProperty
    {
        fpName = 1,
        fpSize = 2,
        fpAll = 0xFF
    };
    bool ShowDialog() const { return FisFontExShowDialog; }
    void SetShowDialog(bool AisShow) { FisFontExShowDialog = AisShow; }
    void SetValidProperties(int AProperties) { FnFontExProperties = AProperties; }
    void SetFontExFont(const QFont &AFont) { FFontExFont = AFont; }

    const TNQRichClipboard &Clipboard() const { return *FClipboard; }
    TfrmFindReplace *frmFind() const;

    // The last search, which "다음 찾기" repeats.
    QString FindText() const { return FstrFindText; }
    QTextDocument::FindFlags FindFlags() const { return FFindFlags; }
    void SetFind(const QString &AText, QTextDocument::FindFlags AFlags);
    // Finds the next match from the caret; false (after telling the user) when there is none.
    bool fcFindNext(QTextEdit *AEditor, bool AisQuiet = false);

signals:
    // A command changed the document of AEditor (the window marks itself modified from the
    // document itself; this is for whoever wants to know a command ran).
    void executed(QAction *AAction, QTextEdit *AEditor);

private:
    // The units that create the commands of one menu each.
    friend class TrvEditActions;
    friend class TrvFontActions;
    friend class TrvParaActions;

    QAction *pcAdd(QAction *&AField, const char *AName, const QString &ACaption, int AnImage,
                   TCommand ACommand = {}, bool AisCheckable = false, bool AisChangesText = true);
    // Commands whose groups give them a command later stay greyed until then.
    void pcCreateLaterActions();
    static QColor fcAskColor(QWidget *AParent, const QColor &AInitial, const QString &ACaption);
    void pcExecute(QAction *AAction);
    void pcGiveBackKeyboard(const QAction *AAction, QTextEdit *AEditor);
    void pcFind(QTextEdit *AEditor, bool AisReplace);
    // The window a find message belongs to: the find dialog while it is open.
    QWidget *fcFindOwner(QTextEdit *AEditor) const;

    QList<QAction *> FActions;
    QHash<const QAction *, TCommand> FCommands;
    QHash<const QAction *, bool> FChangesText;
    QList<TStateUpdate> FStateUpdates;
    QPointer<QTextEdit> FControl;
    QList<QMetaObject::Connection> FControlConnections;
    // Some of the editor's signals come while it replaces its text and has no cursor yet;
    // the states are then read once it is done.
    QTimer *FtmrUpdate = nullptr;
    std::unique_ptr<TNQRichClipboard> FClipboard;
    // One for all memos, made when first asked; owned by the memo it was last opened from.
    QPointer<TfrmFindReplace> FfrmFind;
    bool FisFontExShowDialog = true;
    int FnFontExProperties = fpAll;
    QFont FFontExFont;
    QString FstrFindText;
    QTextDocument::FindFlags FFindFlags;
};
