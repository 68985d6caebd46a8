/*
 * Builds a frameless, always-on-top tool window holding a raised panel with one horizontal track
 * bar, and emits shown each time the window appears.
 */
#include "TPopupForm.h"

#include <QFrame>
#include <QSlider>
#include <QVBoxLayout>

TPopupForm::TPopupForm(QWidget *AOwner)
    : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus)
{
    // Together with WindowDoesNotAcceptFocus and the NoFocus policies, this keeps both the window
    // and its slider from taking activation or keyboard focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    FTrackBar = new QSlider(Qt::Horizontal, panel);
    // A range of 0..1000 with a tick every 50 gives 21 tick marks.
    FTrackBar->setRange(0, 1000);
    FTrackBar->setTickInterval(50);
    FTrackBar->setTickPosition(QSlider::TicksAbove);
    FTrackBar->setFocusPolicy(Qt::NoFocus);
    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(PanelBorder, PanelBorder, PanelBorder, PanelBorder);
    inner->addWidget(FTrackBar);
}

void TPopupForm::showEvent(QShowEvent *AEvent)
{
    QWidget::showEvent(AEvent);
    emit shown();
}
