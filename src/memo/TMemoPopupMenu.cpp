/*
 * Builds the memo context menu and swaps each memo's own entries in and out of it. The constructor
 * lays out the fixed part, with separators and entries that serve as anchors (FStayEnd,
 * FAlphaField, FOuterEnd, FAlarmEnd). fcSlots maps each TMemoEntries member to a menu and an
 * anchor, and pcShowEntries and pcHideEntries walk that table to insert or remove a whole set.
 * pcSetTarget switches the shown set and cuts the connections registered with pcTie. fcShared
 * keeps one menu per actions module in a static map and drops it when the module is destroyed;
 * icons drawn in code are rendered at every screen scale.
 */
#include "TMemoPopupMenu.h"

#include "TNQColorPalette.h"
#include "TMemoActionBinder.h"
#include "TMemoDocToolsMenu.h"
#include "TMemoMenuImages.h"
#include "TrvActionsResource.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <QWidgetAction>

#include <map>
#include <memory>

namespace {
// The field takes the stretch (factor 1), so it widens with the menu while the caption keeps its
// size; an empty caption leaves the field alone in the row.
QWidget *row(const QString &ACaption, QWidget *AField)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(24, 2, 6, 2);
    if (!ACaption.isEmpty())
        layout->addWidget(new QLabel(ACaption, box));
    layout->addWidget(AField, 1);
    return box;
}

// The row becomes the action's default widget, so the field shows inside the menu item; AOwner
// owns the action.
QWidgetAction *fieldItem(QObject *AOwner, const QString &ACaption, QWidget *AField)
{
    auto *item = new QWidgetAction(AOwner);
    item->setDefaultWidget(row(ACaption, AField));
    return item;
}

// An entry with the picture the menu gives its caption and its key shown beside it.
QAction *entry(QObject *AOwner, const QString &ACaption, const QKeySequence &AKey = {},
               bool AisCheckable = false)
{
    auto *item = new QAction(ACaption, AOwner);
    item->setCheckable(AisCheckable);
    if (!AKey.isEmpty())
        item->setShortcut(AKey);
    // Context menus may hide shortcut text by default; this shows it beside the caption.
    item->setShortcutVisibleInContextMenu(true);
    // The icon is looked up by caption; a negative index leaves the entry without one.
    const int nImage = TMemoActionBinder::fcMenuImageIndex(ACaption);
    if (nImage >= 0)
        item->setIcon(TMemoMenuImages::imlMenu(nImage));
    return item;
}

QAction *check(QObject *AOwner, const QString &ACaption, const QKeySequence &AKey = {})
{
    return entry(AOwner, ACaption, AKey, true);
}

// The scales a picture drawn in code is needed at: 1x, 2x and those of the screens.
QList<qreal> fcScales()
{
    // Starts with 1x and 2x, and each screen's ratio is added once: with screens at 1.0 and 1.5
    // the list is 1.0, 2.0, 1.5.
    QList<qreal> scales{1.0, 2.0};
    for (const QScreen *screen : QGuiApplication::screens())
        if (!scales.contains(screen->devicePixelRatio()))
            scales.append(screen->devicePixelRatio());
    return scales;
}

// A 16 x 16 picture drawn at every scale, so it stays sharp on a scaled screen.
template <typename TDraw> QIcon fcScaledIcon(const TDraw &ADraw)
{
    QIcon icon;
    for (const qreal scale : fcScales()) {
        // Sized in logical pixels: at scale 1.5 the pixmap is 24 x 24 device pixels, while the
        // painter still draws in 16 x 16 coordinates.
        QPixmap pm(QSize(16, 16) * scale);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        {
            // The painter lives in this inner scope so it has ended before addPixmap takes the
            // pixmap.
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            ADraw(p);
        }
        icon.addPixmap(pm);
    }
    return icon;
}

// The shared menus, one per actions module; a menu goes with its module.
using TSharedMenus = std::map<const TrvActionsResource *, std::unique_ptr<TMemoPopupMenu>>;

// Owns the shared menus for the rest of the program; copying is deleted so the map keeps a single
// owner.
struct TSharedMenuHolder
{
    TSharedMenus menus;
    TSharedMenuHolder() = default;
    TSharedMenuHolder(const TSharedMenuHolder &) = delete;
    TSharedMenuHolder &operator=(const TSharedMenuHolder &) = delete;
    // Releasing takes each pointer out of its unique_ptr without deleting it, so destroying the
    // map afterwards deletes no menu.
    ~TSharedMenuHolder()
    {
        // A module still there at the program's very end: its widgets are gone with the
        // application already.
        for (auto &entry : menus)
            (void)entry.second.release();
    }
};

TSharedMenus &sharedMenus()
{
    // A function-local static: built on first use and destroyed at program exit.
    static TSharedMenuHolder holder;
    return holder.menus;
}
} // namespace

TMemoPopupMenu::TMemoPopupMenu(QWidget *AParent) : QMenu(AParent)
{
    edtMemoCaption = new QLineEdit;
    edtMemoCaption->setObjectName(QStringLiteral("edtMemoCaption"));
    edtMemoCaption->setMinimumWidth(160);
    auto *captionItem = new QWidgetAction(this);
    captionItem->setDefaultWidget(row(QString(), edtMemoCaption));
    addAction(captionItem);

    mnuNewMemo = entry(this, QStringLiteral("새 메모(&N)"));
    addAction(mnuNewMemo);
    addSeparator();
    addLabel(QStringLiteral("문서도구"));
    // 편집, 폰트, 단락, 배경, 표, 삽입 and 인쇄: bound to the shared editing commands later.
    DocTools = new TMemoDocToolsMenu(this);
    // The editing entries are taken from the document tools menu so callers reach them through
    // this menu's fields.
    mnuEdit = DocTools->mnuEdit;
    mnuCut = DocTools->mnuCut;
    mnuCopy = DocTools->mnuCopy;
    mnuPaste = DocTools->mnuPaste;
    mnuUndo = DocTools->mnuUndo;
    mnuRedo = DocTools->mnuRedo;
    mnuSelectAll = DocTools->mnuSelectAll;
    addSeparator();
    addLabel(QStringLiteral("설정"));
    // The stay-on-top and stay-on-bottom entries are inserted before this separator, so they stand
    // under the 설정 label.
    FStayEnd = addSeparator();

    mnuAlphaBlend = addMenu(QStringLiteral("투명도(&A)"));
    QAction *alphaEntry = mnuAlphaBlend->menuAction();
    alphaEntry->setIcon(
        TMemoMenuImages::imlMenu(TMemoActionBinder::fcMenuImageIndex(alphaEntry->text())));
    // Shown beside the entry; the key itself is the memo window's (mnuAlphaBlendKey).
    alphaEntry->setShortcut(QKeySequence(Qt::Key_F12));
    // WidgetShortcut limits F12 to the widget this entry belongs to, so it does not compete with
    // mnuAlphaBlendKey for the key across the application.
    alphaEntry->setShortcutContext(Qt::WidgetShortcut);
    alphaEntry->setShortcutVisibleInContextMenu(true);
    edtAlphaBlend = new QSpinBox;
    edtAlphaBlend->setObjectName(QStringLiteral("edtAlphaBlend"));
    // Alpha values on the 0 to 255 scale, starting at 255, fully opaque.
    edtAlphaBlend->setRange(10, 255);
    edtAlphaBlend->setValue(255);
    FAlphaField = fieldItem(mnuAlphaBlend, QStringLiteral("투명도 설정"), edtAlphaBlend);
    mnuAlphaBlend->addAction(FAlphaField);
    addSeparator();

    mnuAutoScroll = addMenu(QStringLiteral("자동 스크롤"));
    mnuOuter = addMenu(QStringLiteral("외곽선 설정"));
    // The outline entries of a memo's set are inserted above this separator; the colour submenu
    // follows it.
    FOuterEnd = mnuOuter->addSeparator();
    mnuOuterColor = mnuOuter->addMenu(QStringLiteral("외곽 색"));
    palOuterColor = new TNQColorPalette;
    auto *paletteItem = new QWidgetAction(mnuOuterColor);
    paletteItem->setDefaultWidget(palOuterColor);
    mnuOuterColor->addAction(paletteItem);
    addSeparator();

    mnuSetDefault = entry(this, QStringLiteral("기본 메모 설정(&N)"));
    addAction(mnuSetDefault);
    // The alarm and versions entries are inserted between this separator and the next one,
    // FAlarmEnd.
    addSeparator();
    FAlarmEnd = addSeparator();
    addLabel(QStringLiteral("관리"));

    // The menu's own set, shown while no memo is the target; it is built last because fcSlots
    // needs every anchor above to exist.
    FOwnEntries = fcCreateEntries(this);
    // fcCreateEntries leaves the auto-scroll fields out, so the menu's own set gets them here.
    pcCreateAutoScrollFields(FOwnEntries, this);
    pcShowEntries(FOwnEntries);
}

// Going back to the own set also disconnects every connection made with pcTie.
TMemoPopupMenu::~TMemoPopupMenu()
{
    // A memo's entries are the memo's: they leave the menu, not the world.
    pcSetTarget(nullptr, nullptr);
}

// One menu per module: on the first request a parentless menu is built, its binder is attached and
// the module's destroyed signal is hooked to drop it from the map.
TMemoPopupMenu *TMemoPopupMenu::fcShared(TrvActionsResource *ArvAR)
{
    auto &menus = sharedMenus();
    const auto found = menus.find(ArvAR);
    if (found != menus.end())
        return found->second.get();
    auto menu = std::make_unique<TMemoPopupMenu>(nullptr);
    menu->setObjectName(QStringLiteral("popMemo"));
    menu->FBinder = new TMemoActionBinder(menu.get(), menu->DocTools, ArvAR);
    // The captured pointer serves only as a map key. Erasing deletes the menu, except at shutdown,
    // where the pointer was released first and the menu is left undeleted.
    QObject::connect(ArvAR, &QObject::destroyed, [ArvAR] {
        auto &all = sharedMenus();
        const auto it = all.find(ArvAR);
        if (it == all.end())
            return;
        // At the very end of the program the widgets are already torn down.
        if (QCoreApplication::closingDown())
            (void)it->second.release();
        all.erase(it);
    });
    // The raw pointer is taken before the move into the map empties menu.
    TMemoPopupMenu *shared = menu.get();
    menus.emplace(ArvAR, std::move(menu));
    return shared;
}

TMemoPopupMenu::TMemoEntries TMemoPopupMenu::fcCreateEntries(QObject *AOwner)
{
    TMemoEntries e;
    // Each call gives an action owned by AOwner, checkable, with its key shown in the menu.
    e.mnuAlwayStayOnTop = check(AOwner, QStringLiteral("항상 위에 표시(&T)"), Qt::Key_F9);
    e.mnuAlwayStayOnBottom = check(AOwner, QStringLiteral("항상 밑에 표시(&B)"), Qt::Key_F10);
    e.mnuMagnetic = check(AOwner, QStringLiteral("자석 기능 사용(&M)"));
    e.mnuAutoHide = check(AOwner, QStringLiteral("자동 숨기기(&E)"), Qt::Key_F11);
    e.mnuUseAlphaBlend =
        check(AOwner, QStringLiteral("투명도 사용"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    e.mnuTitleOnTop = check(AOwner, QStringLiteral("캡션 보이기(&T)"));
    e.mnuViewVerticalScrollbar = check(AOwner, QStringLiteral("스크롤바 보기(&V)"),
                                       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    e.mnuUseAutoScroll = check(AOwner, QStringLiteral("자동 스크롤 사용"));

    e.mnuReadOnly = check(AOwner, QStringLiteral("읽기 전용(&R)"),
                          QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R));
    // Drawn once for all memos.
    static const QIcon lines[] = {fcLineIcon(0, Qt::black), fcLineIcon(1, Qt::black),
                                  fcLineIcon(2, Qt::black)};
    // Icon modes: 0 draws only the dotted frame, 1 adds a solid frame, 2 solid right and bottom
    // edges.
    e.mnuOuterNone = check(AOwner, QStringLiteral("외곽 없음"));
    e.mnuOuterNone->setIcon(lines[0]);
    e.mnuOuterAll = check(AOwner, QStringLiteral("전체 외곽"));
    e.mnuOuterAll->setIcon(lines[1]);
    e.mnuOuterRB = check(AOwner, QStringLiteral("음영 외곽"));
    e.mnuOuterRB->setIcon(lines[2]);
    e.mnuAlarmOption = entry(AOwner, QStringLiteral("알림설정...(&R)"),
                             QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    e.mnuVersions = entry(AOwner, QStringLiteral("이전 버전 보기..."));
    e.mnuHide =
        entry(AOwner, QStringLiteral("메모 숨기기(&H)"), QKeySequence(Qt::CTRL | Qt::Key_W));
    e.mmuDelete =
        entry(AOwner, QStringLiteral("메모 지우기(&D)"), QKeySequence(Qt::CTRL | Qt::Key_D));
    // A plain action placed in no slot: it never shows in the menu and is listed only in
    // ShortcutActions, for its F12 key.
    e.mnuAlphaBlendKey = new QAction(QStringLiteral("투명도(&A)"), AOwner);
    e.mnuAlphaBlendKey->setShortcut(QKeySequence(Qt::Key_F12));
    return e;
}

void TMemoPopupMenu::pcCreateAutoScrollFields(TMemoEntries &e, QObject *AOwner)
{
    e.edtAutoScrollTimer = new QSpinBox;
    e.edtAutoScrollTimer->setObjectName(QStringLiteral("edtAutoScrollTimer"));
    e.edtAutoScrollTimer->setRange(0, 3600000); // milliseconds; 0 stops
    e.edtAutoScrollTimer->setSingleStep(100);
    e.edtAutoScrollTimer->setValue(1000);
    e.AutoScrollTimerItem =
        fieldItem(AOwner, QStringLiteral("스크롤 빠르기(1000 = 1초)"), e.edtAutoScrollTimer);
    e.edtAutoScollRange = new QSpinBox;
    e.edtAutoScollRange->setObjectName(QStringLiteral("edtAutoScollRange"));
    e.edtAutoScollRange->setRange(-100000, 100000); // pixels per tick; the sign is the direction
    e.edtAutoScollRange->setValue(10);
    e.AutoScollRangeItem = fieldItem(AOwner, QStringLiteral("스크롤 범위"), e.edtAutoScollRange);
    e.cboAutoScollMode = new QComboBox;
    e.cboAutoScollMode->setObjectName(QStringLiteral("cboAutoScollMode"));
    e.cboAutoScollMode->addItems({QStringLiteral("위에서 아래로"),
                                  QStringLiteral("위에서 아래로 반복"),
                                  QStringLiteral("위아래 반복")});
    // Starts on the third mode.
    e.cboAutoScollMode->setCurrentIndex(2);
    e.AutoScollModeItem = fieldItem(AOwner, QStringLiteral("자동 스크롤 모드"), e.cboAutoScollMode);
}

// The twelve checkable entries of the set; the fields and the plain entries are not among them.
QList<QAction *> TMemoPopupMenu::TMemoEntries::Checkables() const
{
    return {mnuAlwayStayOnTop,
            mnuAlwayStayOnBottom,
            mnuMagnetic,
            mnuAutoHide,
            mnuUseAlphaBlend,
            mnuTitleOnTop,
            mnuViewVerticalScrollbar,
            mnuUseAutoScroll,
            mnuReadOnly,
            mnuOuterNone,
            mnuOuterAll,
            mnuOuterRB};
}

// The ten entries created with a key; mnuMagnetic, mnuTitleOnTop, mnuUseAutoScroll, the outline
// entries and mnuVersions have none.
QList<QAction *> TMemoPopupMenu::TMemoEntries::ShortcutActions() const
{
    return {mnuAlwayStayOnTop,
            mnuAlwayStayOnBottom,
            mnuAutoHide,
            mnuUseAlphaBlend,
            mnuViewVerticalScrollbar,
            mnuReadOnly,
            mnuAlarmOption,
            mnuHide,
            mmuDelete,
            mnuAlphaBlendKey};
}

// Entries sharing an anchor are each inserted right before it in table order, so they keep this
// order: both stay entries land before FStayEnd, stay-on-top first. A null anchor appends to the
// end of that menu.
QList<TMemoPopupMenu::TSlot> TMemoPopupMenu::fcSlots() const
{
    using E = TMemoEntries;
    // The table holds non-const QMenu pointers because the entries are later inserted into and
    // removed from these menus.
    QMenu *top = const_cast<TMemoPopupMenu *>(this);
    return {
        {&E::mnuAlwayStayOnTop, top, FStayEnd},
        {&E::mnuAlwayStayOnBottom, top, FStayEnd},
        {&E::mnuMagnetic, top, mnuAlphaBlend->menuAction()},
        {&E::mnuAutoHide, top, mnuAlphaBlend->menuAction()},
        {&E::mnuUseAlphaBlend, mnuAlphaBlend, FAlphaField},
        {&E::mnuTitleOnTop, top, mnuAutoScroll->menuAction()},
        {&E::mnuViewVerticalScrollbar, top, mnuAutoScroll->menuAction()},
        {&E::mnuUseAutoScroll, mnuAutoScroll, nullptr},
        {&E::AutoScrollTimerItem, mnuAutoScroll, nullptr},
        {&E::AutoScollRangeItem, mnuAutoScroll, nullptr},
        {&E::AutoScollModeItem, mnuAutoScroll, nullptr},
        {&E::mnuReadOnly, top, mnuOuter->menuAction()},
        {&E::mnuOuterNone, mnuOuter, FOuterEnd},
        {&E::mnuOuterAll, mnuOuter, FOuterEnd},
        {&E::mnuOuterRB, mnuOuter, FOuterEnd},
        {&E::mnuAlarmOption, top, FAlarmEnd},
        {&E::mnuVersions, top, FAlarmEnd},
        {&E::mnuHide, top, nullptr},
        {&E::mmuDelete, top, nullptr},
    };
}

void TMemoPopupMenu::pcSetTarget(QObject *ATarget, const TMemoEntries *AEntries)
{
    // The previous target's ties are cut first, even when the target stays the same.
    for (const QMetaObject::Connection &tie : std::as_const(FTies))
        disconnect(tie);
    FTies.clear();
    const TMemoEntries &next = AEntries ? *AEntries : FOwnEntries;
    // mnuHide tells the sets apart: each set from fcCreateEntries has its own action.
    if (FShown.mnuHide != next.mnuHide) {
        // A memo that went without leaving took its entries with it.
        if (FTarget || FShown.mnuHide == FOwnEntries.mnuHide)
            pcHideEntries(FShown);
        pcShowEntries(next);
    }
    // Held in a QPointer, so Target() turns null once the memo is destroyed.
    FTarget = ATarget;
}

void TMemoPopupMenu::pcTie(const QMetaObject::Connection &AConnection)
{
    FTies.append(AConnection);
}

void TMemoPopupMenu::pcShowEntries(const TMemoEntries &AEntries)
{
    // The pointer to member picks the field of AEntries; null fields, such as auto-scroll fields a
    // memo has not created, are skipped.
    for (const TSlot &slot : fcSlots())
        if (QAction *item = AEntries.*slot.Entry)
            slot.Menu->insertAction(slot.Before, item);
    // FShown records the set for later hiding and for ShortcutActions; the public fields mirror it
    // so callers reach the current memo's entries through the menu.
    FShown = AEntries;
    mnuAlwayStayOnTop = AEntries.mnuAlwayStayOnTop;
    mnuAlwayStayOnBottom = AEntries.mnuAlwayStayOnBottom;
    mnuMagnetic = AEntries.mnuMagnetic;
    mnuAutoHide = AEntries.mnuAutoHide;
    mnuUseAlphaBlend = AEntries.mnuUseAlphaBlend;
    mnuTitleOnTop = AEntries.mnuTitleOnTop;
    mnuViewVerticalScrollbar = AEntries.mnuViewVerticalScrollbar;
    mnuUseAutoScroll = AEntries.mnuUseAutoScroll;
    edtAutoScrollTimer = AEntries.edtAutoScrollTimer;
    edtAutoScollRange = AEntries.edtAutoScollRange;
    cboAutoScollMode = AEntries.cboAutoScollMode;
    mnuReadOnly = AEntries.mnuReadOnly;
    mnuOuterNone = AEntries.mnuOuterNone;
    mnuOuterAll = AEntries.mnuOuterAll;
    mnuOuterRB = AEntries.mnuOuterRB;
    mnuAlarmOption = AEntries.mnuAlarmOption;
    mnuVersions = AEntries.mnuVersions;
    mnuHide = AEntries.mnuHide;
    mmuDelete = AEntries.mmuDelete;
}

void TMemoPopupMenu::pcHideEntries(const TMemoEntries &AEntries)
{
    // removeAction only takes the actions out of the menus; their owner keeps them.
    for (const TSlot &slot : fcSlots())
        if (QAction *item = AEntries.*slot.Entry)
            slot.Menu->removeAction(item);
}

// A bold caption shown as a widget item; the menu owns the action.
QAction *TMemoPopupMenu::addLabel(const QString &ACaption)
{
    auto *label = new QLabel(ACaption);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setMargin(2);
    auto *item = new QWidgetAction(this);
    item->setDefaultWidget(label);
    addAction(item);
    return item;
}

QList<QAction *> TMemoPopupMenu::ShortcutActions() const
{
    return FShown.ShortcutActions();
}

// Modes other than 1 and 2 draw only the dotted frame, as mode 0 does.
QIcon TMemoPopupMenu::fcLineIcon(int AnMode, const QColor &AColor)
{
    return fcScaledIcon([AnMode, AColor](QPainter &p) {
        // Half-pixel positions put a 1-pixel line on whole device pixels at any scale.
        const QRectF box(2.5, 2.5, 11, 11);
        p.fillRect(QRectF(2, 2, 12, 12), Qt::white);
        p.setPen(QPen(QColor(190, 190, 190), 1, Qt::DotLine));
        p.drawRect(box);
        p.setPen(QPen(AColor, 1));
        if (AnMode == 1)
            p.drawRect(box);
        if (AnMode == 2) {
            p.drawLine(box.topRight(), box.bottomRight());
            p.drawLine(box.bottomLeft(), box.bottomRight());
        }
    });
}

// A solid 16 x 16 swatch of the colour, and the palette marks the same colour so the two agree.
void TMemoPopupMenu::SetOuterColorIcon(const QColor &AColor)
{
    mnuOuterColor->setIcon(
        fcScaledIcon([AColor](QPainter &p) { p.fillRect(QRectF(0, 0, 16, 16), AColor); }));
    palOuterColor->SetCurrentColor(AColor);
}
