#pragma once

#include <QMenu>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QWidgetAction;
class TMemoDocToolsMenu;
class TNQColorPalette;

// The memo's context menu. Its check marks and values are the memo's options: loading sets
// them, saving reads them back.
class TMemoPopupMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TMemoPopupMenu(QWidget *AParent);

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
    QAction *mnuAlwayStayOnTop = nullptr;
    QAction *mnuAlwayStayOnBottom = nullptr;
    QAction *mnuMagnetic = nullptr;
    QAction *mnuAutoHide = nullptr;
    QMenu *mnuAlphaBlend = nullptr;
    QAction *mnuUseAlphaBlend = nullptr;
    QSpinBox *edtAlphaBlend = nullptr;
    QAction *mnuTitleOnTop = nullptr;
    QAction *mnuViewVerticalScrollbar = nullptr;
    QMenu *mnuAutoScroll = nullptr;
    QAction *mnuUseAutoScroll = nullptr;
    QSpinBox *edtAutoScrollTimer = nullptr;
    QSpinBox *edtAutoScollRange = nullptr;
    QComboBox *cboAutoScollMode = nullptr;
    QAction *mnuReadOnly = nullptr;
    QMenu *mnuOuter = nullptr;
    QAction *mnuOuterNone = nullptr;
    QAction *mnuOuterAll = nullptr;
    QAction *mnuOuterRB = nullptr;
    QMenu *mnuOuterColor = nullptr;
    TNQColorPalette *palOuterColor = nullptr;
    QAction *mnuSetDefault = nullptr;
    QAction *mnuAlarmOption = nullptr;
    QAction *mnuHide = nullptr;
    QAction *mmuDelete = nullptr;

    // Every action with a shortcut, so the window can make the keys work while it has focus.
    QList<QAction *> ShortcutActions() const;

    // The outline picture of the border entries, in the colour chosen.
    static QIcon fcLineIcon(int AnMode, const QColor &AColor);
    void SetOuterColorIcon(const QColor &AColor);

private:
    QAction *addLabel(const QString &ACaption);
    QAction *addCheck(QMenu *AMenu, const QString &ACaption, const QKeySequence &AKey = {});
};
