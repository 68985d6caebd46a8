/*
 * Builds a memo's title bar and keeps it placed, and rolls the memo up into a small tab. pcApply
 * follows the title-on-top item: when it is checked the bar becomes the first widget in the
 * background panel's vertical layout, and otherwise pcPlaceFloating centres it over the window's
 * top edge. pcResized keeps the bar placed after each size change. SetMiniMode switches between
 * pcRollUp and pcUnroll. pcRollUp records the window's size, moves the bar onto the window itself
 * and hides the editor and the gauge, and pcUnroll undoes this. While the memo is rolled up,
 * fcStoredSize reports the recorded size.
 */
#include "TMemoTitleBar.h"

#include "NQStringUtil.h"
#include "TMemoPopupMenu.h"
#include "TNQBlinkLabel.h"
#include "TNQFramePanel.h"
#include "TNQRichEdit.h"
#include "TNQScrollGauge.h"
#include "TfrmMemo.h"

#include <QAction>
#include <QVBoxLayout>

namespace {
// A floating bar leaves this much of the window's width free.
constexpr int kFloatingInset = 40;
} // namespace

TMemoTitleBar::TMemoTitleBar(TfrmMemo *AMemo) : QObject(AMemo), FMemo(AMemo) {}

TNQFramePanel *TMemoTitleBar::fcCreateBar(TNQFramePanel *ApnlBack, const QColor &AGradientStop,
                                          TNQBlinkLabel *&AlblMove_ref)
{
    auto *bar = new TNQFramePanel(ApnlBack);
    bar->setObjectName(QStringLiteral("pnlMove"));
    bar->setFixedHeight(TfrmMemo::kTitleHeight);
    bar->SetVisualStyle(TNQFramePanel::vsGradient);
    bar->SetGradientColorStop(AGradientStop);
    bar->SetGradientDirection(TNQFramePanel::gdVerticalCenter);
    bar->SetFrameStyle(TNQFramePanel::fsNone);
    bar->hide();
    auto *layout = new QVBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new TNQBlinkLabel(bar);
    label->setObjectName(QStringLiteral("lblMove"));
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPixelSize(11);
    titleFont.setBold(true);
    label->setFont(titleFont);
    label->SetAlignment(Qt::AlignCenter);
    label->SetTextStyle(TNQBlinkLabel::tsRaised);
    label->SetShadowColor(Qt::white);
    label->SetTextColor(Qt::black);
    layout->addWidget(label);
    AlblMove_ref = label;
    return bar;
}

void TMemoTitleBar::pcApply()
{
    if (FisMiniMode)
        return; // the bar sits on the window while rolled up; unrolling puts it back
    TNQFramePanel *bar = FMemo->pnlMove();
    // The panel's layout must be a QVBoxLayout, since the cast is not checked.
    auto *inner = static_cast<QVBoxLayout *>(FMemo->pnlBack()->layout());
    if (FMemo->Entries().mnuTitleOnTop->isChecked()) {
        inner->insertWidget(0, bar);
        bar->show();
    } else {
        inner->removeWidget(bar);
        bar->hide();
        pcPlaceFloating();
    }
}

void TMemoTitleBar::pcPlaceFloating()
{
    if (FisMiniMode || FMemo->Entries().mnuTitleOnTop->isChecked())
        return;
    TNQFramePanel *bar = FMemo->pnlMove();
    bar->raise();
    // Worked out from the window's own size: the panel and the editor in it are laid out only
    // once shown, and the window is sized and placed before that.
    const QRect editor =
        QRect(QPoint(0, 0), FMemo->size()).marginsRemoved(FMemo->pnlBack()->contentsMargins());
    // A window narrower than the inset gets a bar of width 0, never a negative width.
    const int barWidth = qMax(0, FMemo->width() - kFloatingInset);
    // Centres the bar on the editor area. For a 300-wide window with 2-pixel panel margins, the
    // editor spans 2..297 and the bar is 260 wide, so left = 2 + 147 - 129 = 20.
    const int left = editor.left() + (editor.width() - 1) / 2 - (barWidth - 1) / 2;
    bar->setGeometry(left, 0, barWidth, TfrmMemo::kTitleHeight);
}

void TMemoTitleBar::pcShowBar()
{
    pcPlaceFloating();
    FMemo->pnlMove()->show();
}

void TMemoTitleBar::pcResized()
{
    // While rolled up the bar covers the whole tab, so it follows the window's width.
    if (FisMiniMode)
        FMemo->pnlMove()->setGeometry(0, 0, FMemo->width(), TfrmMemo::kTitleHeight);
    pcPlaceFloating();
}

QSize TMemoTitleBar::fcStoredSize() const
{
    return FisMiniMode ? FRestoredSize : FMemo->size();
}

void TMemoTitleBar::SetMiniMode(bool AValue)
{
    if (AValue == FisMiniMode)
        return;
    FisMiniMode = AValue;
    // Counts the bar as visible when it is shown now or docked. The tab and the unrolled memo keep
    // that visibility.
    const bool isBarVisible =
        FMemo->pnlMove()->isVisible() || FMemo->Entries().mnuTitleOnTop->isChecked();
    if (FisMiniMode)
        pcRollUp(isBarVisible);
    else
        pcUnroll(isBarVisible);
    // Marked so that the mini mode and the stored size get saved.
    FMemo->Storage()->pcMarkModified();
}

void TMemoTitleBar::pcRollUp(bool AisBarVisible)
{
    TNQFramePanel *bar = FMemo->pnlMove();
    TNQFramePanel *back = FMemo->pnlBack();
    // Recorded before the resize to the tab, and it is the size that pcUnroll and fcStoredSize
    // give back.
    FRestoredSize = FMemo->size();
    static_cast<QVBoxLayout *>(back->layout())->removeWidget(bar);
    // The bar leaves the panel so that it can sit at the window's own top left as the whole tab.
    bar->setParent(FMemo);
    bar->SetGradientDirection(TNQFramePanel::gdVerticalBox);
    bar->SetFrameSides(back->FrameSides());
    bar->SetFrameStyle(TNQFramePanel::fsPopup);
    bar->SetBorderWidth(0);
    bar->setGeometry(0, 0, TfrmMemo::kMiniWidth, TfrmMemo::kTitleHeight);
    bar->setVisible(AisBarVisible);
    bar->raise();
    FMemo->lblMove()->SetCaption(fcCutString(TfrmMemo::kMiniCaptionLength, FMemo->fcTrayCaption()));
    // The tab shows its title alone, not a strip of text under it.
    FMemo->rve()->hide();
    FMemo->gbV()->hide();
    FMemo->resize(TfrmMemo::kMiniWidth,
                  TfrmMemo::kTitleHeight); // the minimum size makes it 50 x 30
}

void TMemoTitleBar::pcUnroll(bool AisBarVisible)
{
    TNQFramePanel *bar = FMemo->pnlMove();
    TNQFramePanel *back = FMemo->pnlBack();
    bar->setParent(back);
    bar->SetGradientDirection(TNQFramePanel::gdVerticalCenter);
    bar->SetFrameSides(back->FrameSides());
    bar->SetFrameStyle(TNQFramePanel::fsNone);
    bar->SetBorderWidth(0);
    FMemo->rve()->show();
    FMemo->gbV()->setVisible(FMemo->Entries().mnuViewVerticalScrollbar->isChecked());
    // The window gets its unrolled size back before the bar is placed, because pcPlaceFloating
    // works out the bar's place from the window's size.
    FMemo->resize(FRestoredSize);
    FMemo->lblMove()->SetCaption(FMemo->fcTrayCaption());
    if (FMemo->Entries().mnuTitleOnTop->isChecked()) {
        static_cast<QVBoxLayout *>(back->layout())->insertWidget(0, bar);
        bar->show();
    } else {
        bar->setVisible(AisBarVisible);
        pcPlaceFloating();
    }
}
