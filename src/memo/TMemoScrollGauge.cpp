/*
 * Keeps a slim gauge beside a rich editor in step with the editor's vertical scroll bar. Changes
 * to the document and to the scroll bar's value or range call pcRefresh, which works out the
 * gauge's state from the bar and the text heights. A resize of the editor's viewport calls
 * pcPlace, which sets the gauge's geometry and then refreshes. A drag on the gauge sets the scroll
 * bar's value, and isScroll keeps the gauge's own updates from being taken as drags.
 */
#include "TMemoScrollGauge.h"

#include "TNQFramePanel.h"
#include "TNQRichEdit.h"
#include "TNQScrollGauge.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextDocument>

TMemoScrollGauge::TMemoScrollGauge(QWidget *AWindow, TNQRichEdit *Arve, TNQFramePanel *ApnlBack,
                                   TNQScrollGauge *AgbV)
    : QObject(AWindow), FWindow(AWindow), Frve(Arve), FrveViewport(Arve->viewport()),
      FpnlBack(ApnlBack), FgbV(AgbV)
{
    connect(FgbV, &TNQScrollGauge::changed, this, [this](int APosition) {
        // A disabled gauge or one being set by pcRefresh does not scroll the editor.
        if (!isScroll && FgbV->isEnabled())
            Frve->verticalScrollBar()->setValue(APosition);
    });
    connect(Frve->document(), &QTextDocument::contentsChanged, this, &TMemoScrollGauge::pcRefresh);
    connect(Frve->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TMemoScrollGauge::pcRefresh);
    connect(Frve->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &TMemoScrollGauge::pcRefresh);
    FrveViewport->installEventFilter(this);
}

void TMemoScrollGauge::pcSetVisible(bool AValue)
{
    FgbV->setVisible(AValue);
    Frve->SetRightMargin(AValue ? 10 : 5);
    // Placing happens after the show, because pcPlace skips a hidden gauge.
    pcPlace();
}

void TMemoScrollGauge::pcPlace()
{
    // A hidden gauge is neither placed nor refreshed; pcSetVisible(true) places it again once it
    // is shown.
    if (!FgbV->isVisibleTo(FWindow))
        return;
    const QRect editor = Frve->geometry();
    FgbV->setGeometry(TNQScrollGauge::fcPlacement(
        editor, FpnlBack->width(), Frve->viewport()->height(), TNQScrollGauge::nDefaultWidth));
    FgbV->raise();
    pcRefresh();
}

void TMemoScrollGauge::pcRefresh()
{
    if (isScroll || !FgbV->isVisibleTo(FWindow))
        return;
    // Set for the whole update, so a changed signal sent while the state is applied cannot move
    // the scroll bar back.
    isScroll = true;
    const QScrollBar *bar = Frve->verticalScrollBar();
    FgbV->pcApplyState(TNQScrollGauge::fcGaugeState(
        bar->maximum(), bar->value(), FgbV->height(), Frve->DocumentHeight(),
        Frve->viewport()->height(), FgbV->ButtonSize(), FgbV->width()));
    FgbV->SetLargeChange(Frve->viewport()->height());
    isScroll = false;
}

bool TMemoScrollGauge::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The gauge follows the size of the editor's text area: the window's is known before the
    // layout has given the editor its height.
    if (AWatched == FrveViewport && AEvent->type() == QEvent::Resize)
        pcPlace();
    // The resize still reaches the viewport.
    return false;
}
