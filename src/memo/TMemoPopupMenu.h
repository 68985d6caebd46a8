#pragma once

#include <QList>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QWidgetAction;
class TMemoActionBinder;
class TMemoDocToolsMenu;
class TNQColorPalette;
class TrvActionsResource;

// The memo's context menu. All memos share one (fcShared): it is heavy, and only one is open at
// a time. What belongs to one memo stays with that memo in a set of entries (TMemoEntries): the
// check marks that are its options, the entries whose keys work in its window and its auto-scroll
// fields. The menu shows the set of the memo it is opened on (pcSetTarget); the fields it keeps
// itself (title, translucency, border colour) are filled from that memo by the memo.
class TMemoPopupMenu : public QMenu
{
    Q_OBJECT
public:
    struct TMemoEntries
    {
        QAction *mnuAlwayStayOnTop = nullptr;
        QAction *mnuAlwayStayOnBottom = nullptr;
        QAction *mnuMagnetic = nullptr;
        QAction *mnuAutoHide = nullptr;
        QAction *mnuUseAlphaBlend = nullptr;
        QAction *mnuTitleOnTop = nullptr;
        QAction *mnuViewVerticalScrollbar = nullptr;
        QAction *mnuUseAutoScroll = nullptr;
        // The auto-scroll fields, each in a menu item of its own.
        QAction *AutoScrollTimerItem = nullptr;
        QSpinBox *edtAutoScrollTimer = nullptr;
        QAction *AutoScollRangeItem = nullptr;
        QSpinBox *edtAutoScollRange = nullptr;
        QAction *AutoScollModeItem = nullptr;
        QComboBox *cboAutoScollMode = nullptr;
        QAction *mnuReadOnly = nullptr;
        QAction *mnuOuterNone = nullptr;
        QAction *mnuOuterAll = nullptr;
        QAction *mnuOuterRB = nullptr;
        QAction *mnuAlarmOption = nullptr;
        QAction *mnuVersions = nullptr;
        QAction *mnuHide = nullptr;
        QAction *mmuDelete = nullptr;
        // F12, the key of "투명도(&A)": opens that submenu from the memo window.
        QAction *mnuAlphaBlendKey = nullptr;

        QList<QAction *> Checkables() const;
        // Every entry with a key, so the window can make the keys work while it has focus.
        QList<QAction *> ShortcutActions() const;
    };

    // A menu with a set of entries of its own (a menu not shared among memos).
    explicit TMemoPopupMenu(QWidget *AParent);
    ~TMemoPopupMenu() override;

    // The menu of the memos whose editing commands are ArvAR's, built when first asked for
    // and destroyed with ArvAR.
    static TMemoPopupMenu *fcShared(TrvActionsResource *ArvAR);
    // A new set of a memo's own entries, in their initial state, owned by AOwner. The
    // auto-scroll fields are widgets, left out until a memo needs them.
    static TMemoEntries fcCreateEntries(QObject *AOwner);
    static void pcCreateAutoScrollFields(TMemoEntries &AEntries, QObject *AOwner);

    // Shows ATarget's entries (the menu's own for null). Ties made with pcTie for the previous
    // target are cut.
    void pcSetTarget(QObject *ATarget, const TMemoEntries *AEntries);
    QObject *Target() const { return FTarget; }
    // Keeps a connection only while the menu is opened on the current target.
    void pcTie(const QMetaObject::Connection &AConnection);
    // Binds the entries to the editing commands (the shared menu); null for a menu alone.
    TMemoActionBinder *Binder() const { return FBinder; }

    QLineEdit *edtMemoCaption = nullptr;
    QAction *mnuNewMemo = nullptr;
    TMemoDocToolsMenu *DocTools = nullptr; // the "문서도구" submenus and their entries
    QMenu *mnuEdit = nullptr;
    QAction *mnuCut = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuPaste = nullptr;
    QAction *mnuUndo = nullptr;
    QAction *mnuRedo = nullptr;
    QAction *mnuSelectAll = nullptr;
    QMenu *mnuAlphaBlend = nullptr;
    QSpinBox *edtAlphaBlend = nullptr;
    QMenu *mnuAutoScroll = nullptr;
    QMenu *mnuOuter = nullptr;
    QMenu *mnuOuterColor = nullptr;
    TNQColorPalette *palOuterColor = nullptr;
    QAction *mnuSetDefault = nullptr;

    // The entries of the memo the menu is opened on.
    QAction *mnuAlwayStayOnTop = nullptr;
    QAction *mnuAlwayStayOnBottom = nullptr;
    QAction *mnuMagnetic = nullptr;
    QAction *mnuAutoHide = nullptr;
    QAction *mnuUseAlphaBlend = nullptr;
    QAction *mnuTitleOnTop = nullptr;
    QAction *mnuViewVerticalScrollbar = nullptr;
    QAction *mnuUseAutoScroll = nullptr;
    QSpinBox *edtAutoScrollTimer = nullptr;
    QSpinBox *edtAutoScollRange = nullptr;
    QComboBox *cboAutoScollMode = nullptr;
    QAction *mnuReadOnly = nullptr;
    QAction *mnuOuterNone = nullptr;
    QAction *mnuOuterAll = nullptr;
    QAction *mnuOuterRB = nullptr;
    QAction *mnuAlarmOption = nullptr;
    QAction *mnuVersions = nullptr;
    QAction *mnuHide = nullptr;
    QAction *mmuDelete = nullptr;

    QList<QAction *> ShortcutActions() const;

    // The outline picture of the border entries, in the colour chosen, sharp at every scale.
    static QIcon fcLineIcon(int AnMode, const QColor &AColor);
    void SetOuterColorIcon(const QColor &AColor);

private:
    // Where each entry of a memo's set stands: in which menu, before which entry of the menu.
    struct TSlot
    {
        QAction *TMemoEntries::*Entry;
        QMenu *Menu;
        QAction *Before;
    };

    QAction *addLabel(const QString &ACaption);
    void pcShowEntries(const TMemoEntries &AEntries);
    void pcHideEntries(const TMemoEntries &AEntries);
    QList<TSlot> fcSlots() const;

    TMemoEntries FOwnEntries;
    TMemoEntries FShown;
    QPointer<QObject> FTarget;
    QList<QMetaObject::Connection> FTies;
    TMemoActionBinder *FBinder = nullptr;
    // Entries of a memo's set go before these.
    QAction *FStayEnd = nullptr;
    QAction *FAlphaField = nullptr;
    QAction *FOuterEnd = nullptr;
    QAction *FAlarmEnd = nullptr;
};
