#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QTextEdit;
class QWidget;
class TMemoDocToolsMenu;
class TrvActionsResource;

// Ties memo windows to the shared editing commands. A window's binder points the commands at
// its editor whenever the window becomes active (FormActivate), makes the command keys work in
// the window, and follows hyperlinks (rveJump); the window owns it. The binder of the menu the
// memos share binds its entries to the commands once (pcBindActions) and works on the memo the
// menu is opened on (SetTarget): opening the menu points the commands at that memo's editor,
// and the font name and size entries follow its caret (pcRefreshFontItems).
class TMemoActionBinder : public QObject
{
    Q_OBJECT
public:
    TMemoActionBinder(QWidget *AWindow, QTextEdit *AEditor, TrvActionsResource *ArvAR);
    TMemoActionBinder(QMenu *ApopMemo, TMemoDocToolsMenu *ADocTools, TrvActionsResource *ArvAR);

    // The memo the menu's entries work on.
    void SetTarget(QWidget *AWindow, QTextEdit *AEditor);

    TrvActionsResource *rvAR() const { return FrvAR; }
    TMemoDocToolsMenu *DocTools() const { return FDocTools; }
    void FormActivate();
    void pcRefreshFontItems();
    bool IsChangeFont() const { return FisChangeFont; }
    // Opens a link's target (asking first when it could start a program).
    void rveJump(const QString &ATarget);

    // The actions module a window uses when its main form has none (a window made alone).
    static TrvActionsResource *fcFallbackActions();
    // The image index of a top-level entry of the memo menu, by its caption; -1 for none.
    static int fcMenuImageIndex(const QString &ACaption);

signals:
    // A link was followed (after any question), with its target.
    void jumped(const QString &ATarget, bool AisOpened);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void pcActivateSoon();
    void pcBindActions();
    void pcBindNewEntries();
    void pcBindBuilt(QMenu *AMenu);
    void pcBindEntry(QAction *AEntry, QAction *ACommand);
    void cboFontNameChange(const QString &AText);
    void edtFontSizeValueChange(int AValue);
    void pcApplyFontOnly(int AProperty, const QFont &AFont);
    bool fcEditorHasFocus() const;
    bool fcLinkMouse(QEvent *AEvent);
    bool fcEndStaleDrag();

    QPointer<QWidget> FWindow;
    QPointer<QTextEdit> FEditor;
    // The editor as a plain object, to recognise its events while it is being destroyed (it
    // is no longer a QTextEdit then, and FEditor must not be read).
    QObject *FEditorObject = nullptr;
    // Kept apart: while the editor is destroyed its viewport still sends events, and asking
    // the half-destroyed editor for it is undefined behaviour.
    QWidget *FViewport = nullptr;
    QMenu *FpopMemo = nullptr;
    TMemoDocToolsMenu *FDocTools = nullptr;
    TrvActionsResource *FrvAR;
    bool FisChangeFont = false;
    bool FisUpdatePending = false;
    qsizetype FnBound = 0; // entries of the menu bound so far
    QString FstrPressedLink;
    bool FisPressed = false; // the editor has seen a left press and not its release
    QPoint FPressPos;
};
