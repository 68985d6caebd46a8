#include "TMemoPopupMenu.h"

#include "TNQColorPalette.h"
#include "TMemoDocToolsMenu.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QWidgetAction>

namespace {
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
} // namespace

TMemoPopupMenu::TMemoPopupMenu(QWidget *AParent) : QMenu(AParent)
{
    edtMemoCaption = new QLineEdit;
    edtMemoCaption->setObjectName(QStringLiteral("edtMemoCaption"));
    edtMemoCaption->setMinimumWidth(160);
    auto *captionItem = new QWidgetAction(this);
    captionItem->setDefaultWidget(row(QString(), edtMemoCaption));
    addAction(captionItem);

    mnuNewMemo = addAction(QStringLiteral("새 메모(&N)"));
    addSeparator();
    addLabel(QStringLiteral("문서도구"));
    // 편집, 폰트, 단락, 배경, 표, 삽입 and 인쇄: bound to the shared editing commands later.
    DocTools = new TMemoDocToolsMenu(this);
    mnuEdit = DocTools->mnuEdit;
    mnuCut = DocTools->mnuCut;
    mnuCopy = DocTools->mnuCopy;
    mnuPaste = DocTools->mnuPaste;
    mnuUndo = DocTools->mnuUndo;
    mnuRedo = DocTools->mnuRedo;
    mnuSelectAll = DocTools->mnuSelectAll;
    addSeparator();
    addLabel(QStringLiteral("설정"));
    mnuAlwayStayOnTop = addCheck(this, QStringLiteral("항상 위에 표시(&T)"), Qt::Key_F9);
    mnuAlwayStayOnBottom = addCheck(this, QStringLiteral("항상 밑에 표시(&B)"), Qt::Key_F10);
    addSeparator();
    mnuMagnetic = addCheck(this, QStringLiteral("자석 기능 사용(&M)"));
    mnuAutoHide = addCheck(this, QStringLiteral("자동 숨기기(&E)"), Qt::Key_F11);

    mnuAlphaBlend = addMenu(QStringLiteral("투명도(&A)"));
    mnuUseAlphaBlend = addCheck(mnuAlphaBlend, QStringLiteral("투명도 사용"),
                                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    edtAlphaBlend = new QSpinBox;
    edtAlphaBlend->setObjectName(QStringLiteral("edtAlphaBlend"));
    edtAlphaBlend->setRange(10, 255);
    edtAlphaBlend->setValue(255);
    auto *alphaItem = new QWidgetAction(mnuAlphaBlend);
    alphaItem->setDefaultWidget(row(QStringLiteral("투명도 설정"), edtAlphaBlend));
    mnuAlphaBlend->addAction(alphaItem);
    addSeparator();

    mnuTitleOnTop = addCheck(this, QStringLiteral("캡션 보이기(&T)"));
    mnuViewVerticalScrollbar = addCheck(this, QStringLiteral("스크롤바 보기(&V)"),
                                        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    mnuAutoScroll = addMenu(QStringLiteral("자동 스크롤"));
    mnuUseAutoScroll = addCheck(mnuAutoScroll, QStringLiteral("자동 스크롤 사용"));
    edtAutoScrollTimer = new QSpinBox;
    edtAutoScrollTimer->setObjectName(QStringLiteral("edtAutoScrollTimer"));
    edtAutoScrollTimer->setRange(0, 3600000); // milliseconds; 0 stops
    edtAutoScrollTimer->setSingleStep(100);
    edtAutoScrollTimer->setValue(1000);
    auto *timerItem = new QWidgetAction(mnuAutoScroll);
    timerItem->setDefaultWidget(
        row(QStringLiteral("스크롤 빠르기(1000 = 1초)"), edtAutoScrollTimer));
    mnuAutoScroll->addAction(timerItem);
    edtAutoScollRange = new QSpinBox;
    edtAutoScollRange->setObjectName(QStringLiteral("edtAutoScollRange"));
    edtAutoScollRange->setRange(-100000, 100000); // pixels per tick; the sign is the direction
    edtAutoScollRange->setValue(10);
    auto *rangeItem = new QWidgetAction(mnuAutoScroll);
    rangeItem->setDefaultWidget(row(QStringLiteral("스크롤 범위"), edtAutoScollRange));
    mnuAutoScroll->addAction(rangeItem);
    cboAutoScollMode = new QComboBox;
    cboAutoScollMode->setObjectName(QStringLiteral("cboAutoScollMode"));
    cboAutoScollMode->addItems({QStringLiteral("위에서 아래로"),
                                QStringLiteral("위에서 아래로 반복"),
                                QStringLiteral("위아래 반복")});
    cboAutoScollMode->setCurrentIndex(2);
    auto *modeItem = new QWidgetAction(mnuAutoScroll);
    modeItem->setDefaultWidget(row(QStringLiteral("자동 스크롤 모드"), cboAutoScollMode));
    mnuAutoScroll->addAction(modeItem);
    mnuReadOnly = addCheck(this, QStringLiteral("읽기 전용(&R)"),
                           QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R));

    mnuOuter = addMenu(QStringLiteral("외곽선 설정"));
    mnuOuterNone = addCheck(mnuOuter, QStringLiteral("외곽 없음"));
    mnuOuterAll = addCheck(mnuOuter, QStringLiteral("전체 외곽"));
    mnuOuterRB = addCheck(mnuOuter, QStringLiteral("음영 외곽"));
    // Drawn once for all memos.
    static const QIcon lines[] = {fcLineIcon(0, Qt::black), fcLineIcon(1, Qt::black),
                                  fcLineIcon(2, Qt::black)};
    mnuOuterNone->setIcon(lines[0]);
    mnuOuterAll->setIcon(lines[1]);
    mnuOuterRB->setIcon(lines[2]);
    mnuOuter->addSeparator();
    mnuOuterColor = mnuOuter->addMenu(QStringLiteral("외곽 색"));
    palOuterColor = new TNQColorPalette;
    auto *paletteItem = new QWidgetAction(mnuOuterColor);
    paletteItem->setDefaultWidget(palOuterColor);
    mnuOuterColor->addAction(paletteItem);
    addSeparator();

    mnuSetDefault = addAction(QStringLiteral("기본 메모 설정(&N)"));
    addSeparator();
    mnuAlarmOption = addAction(QStringLiteral("알림설정...(&R)"));
    mnuAlarmOption->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    addSeparator();
    addLabel(QStringLiteral("관리"));
    mnuHide = addAction(QStringLiteral("메모 숨기기(&H)"));
    mnuHide->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    mmuDelete = addAction(QStringLiteral("메모 지우기(&D)"));
    mmuDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
}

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

QAction *TMemoPopupMenu::addCheck(QMenu *AMenu, const QString &ACaption, const QKeySequence &AKey)
{
    QAction *item = AMenu->addAction(ACaption);
    item->setCheckable(true);
    if (!AKey.isEmpty())
        item->setShortcut(AKey);
    return item;
}

QList<QAction *> TMemoPopupMenu::ShortcutActions() const
{
    QList<QAction *> found;
    for (QAction *a : {mnuAlwayStayOnTop, mnuAlwayStayOnBottom, mnuAutoHide, mnuUseAlphaBlend,
                       mnuViewVerticalScrollbar, mnuReadOnly, mnuAlarmOption, mnuHide,
                       mmuDelete})
        found.append(a);
    return found;
}

QIcon TMemoPopupMenu::fcLineIcon(int AnMode, const QColor &AColor)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(QRect(2, 2, 12, 12), Qt::white);
    p.setPen(QPen(QColor(190, 190, 190), 1, Qt::DotLine));
    p.drawRect(QRect(2, 2, 11, 11));
    p.setPen(QPen(AColor, 1));
    if (AnMode == 1)
        p.drawRect(QRect(2, 2, 11, 11));
    if (AnMode == 2) {
        p.drawLine(13, 2, 13, 13);
        p.drawLine(2, 13, 13, 13);
    }
    return QIcon(pm);
}

void TMemoPopupMenu::SetOuterColorIcon(const QColor &AColor)
{
    QPixmap pm(16, 16);
    pm.fill(AColor);
    mnuOuterColor->setIcon(QIcon(pm));
    palOuterColor->SetCurrentColor(AColor);
}
