/*
 * Animated surface built on two frame buffers used in turn. Each render warps the current buffer
 * into the other through the vector map, flips the index, and composes a display copy, FbmpBack,
 * with skin, labels and buttons, which paintEvent draws. Separate timers drive the effects step
 * (drawing into the current buffer), rendering and colour drift; the hint timer fires once.
 * Rendering waits for the first paint and runs only while visible. Item changes ask for a render
 * through a queued call, and FisRenderPending merges repeated requests into one. Mouse events
 * drive item states through TmtItemMouse, the window drag and the pointer dots.
 */
#include "TmtVisualization.h"

#include "TmtItemMouse.h"
#include "TmtRandom.h"
#include "TmtVisualizationButtonItem.h"
#include "TmtVisualizationCollection.h"
#include "TmtVisualizationLabelItem.h"
#include "mtColorMath.h"
#include "mtEffects.h"
#include "mtFeedback.h"
#include "mtWarp.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <utility>

namespace {
// One premultiplied format for all buffers and converted skins, so composing never mixes formats.
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
constexpr int kMouseEffectInset = 2;
// For example, a pointer 50 px right of centre shifts the warp by 5 px.
constexpr int kMouseDivisor = 10;

QTimer *makeTimer(QObject *AOwner, int AInterval, bool ASingleShot = false)
{
    auto *timer = new QTimer(AOwner);
    timer->setInterval(AInterval);
    timer->setSingleShot(ASingleShot);
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

QImage blankFrame(QSize ASize)
{
    QImage image(ASize, kFormat);
    image.fill(TmtVisualization::kOuterColor);
    return image;
}
} // namespace

// FItemMouse takes references to both collections. Members initialise in declaration order, so the
// two collections must be declared before it.
TmtVisualization::TmtVisualization(QWidget *AParent)
    : QWidget(AParent), FButtonManager(std::make_unique<TmtVisualizationCollection>(this)),
      FLabelManager(std::make_unique<TmtVisualizationCollection>(this)),
      FItemMouse(std::make_unique<TmtItemMouse>(*FButtonManager, *FLabelManager)),
      FRenderTimer(makeTimer(this, kDefaultRenderInterval)),
      FColorTimer(makeTimer(this, kColorInterval)), FFPSTimer(makeTimer(this, kColorInterval)),
      FtmrDraw(makeTimer(this, kDefaultRenderInterval)), FtmrHint(makeTimer(this, kHintDelay, true))
{
    // paintEvent always covers the whole widget with FbmpBack, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    connect(FRenderTimer, &QTimer::timeout, this, &TmtVisualization::pcEffectsStep);
    connect(FtmrDraw, &QTimer::timeout, this, &TmtVisualization::pcRenderFrame);
    connect(FColorTimer, &QTimer::timeout, this, &TmtVisualization::pcColorDrift);
    connect(FtmrHint, &QTimer::timeout, this, &TmtVisualization::tmrHintTimer);
    TmtRandom &random = Random();
    FState.H = random.fcRandom();
    // Saturation starts in [0.25,0.75), matching the drift range.
    FState.S = 0.25 + 0.5 * random.fcRandom();
    FState.L = random.fcRandom();
    // FisStarted is still false here, so the vector map is only resized to zero vectors, not
    // built.
    pcResizeAll();
}

TmtVisualization::~TmtVisualization()
{
    // Timers stop first, so no step runs on a half-destroyed surface.
    pcStopTimers();
    // Items may still report changes while they go; let them find nothing to update.
    FButtonManager->pcClear();
    FLabelManager->pcClear();
}

TmtRandom &TmtVisualization::Random()
{
    return TmtRandom::Global();
}

TmtVisualizationButtonItem *TmtVisualization::AddButton()
{
    return new TmtVisualizationButtonItem(FButtonManager.get());
}

TmtVisualizationLabelItem *TmtVisualization::AddLabel()
{
    return new TmtVisualizationLabelItem(FLabelManager.get());
}

TmtVisualizationButtonItem *TmtVisualization::GetButton(int AIndex) const
{
    // Relies on the button collection holding only items made by AddButton.
    return static_cast<TmtVisualizationButtonItem *>(FButtonManager->Items(AIndex));
}

TmtVisualizationLabelItem *TmtVisualization::GetLabel(int AIndex) const
{
    return static_cast<TmtVisualizationLabelItem *>(FLabelManager->Items(AIndex));
}

void TmtVisualization::setMovementType(TMovementElement AValue)
{
    // Every second rebuild also deals new effects, so switching movements changes the mood.
    if (!FisCurrentMap)
        mtEffects::pcDrawEffectSettings(FState, Random());
    FMovement = AValue;
    pcBuildVectorMap();
}

void TmtVisualization::setEnabledVisualization(bool AValue)
{
    if (FEnabledVirtualization == AValue)
        return;
    FEnabledVirtualization = AValue;
    if (AValue) {
        pcStart();
        // When hidden, timers start later from showEvent.
        if (isVisible())
            pcStartTimers();
    } else {
        pcStopTimers();
        // A render is still requested so the skin path of pcComposeFrame draws.
        pcItemChanged(); // the skin takes over
    }
}

void TmtVisualization::setRenderInterval(int AValue)
{
    // The interval is at least 1 ms, and the effects and render timers share it.
    FnRenderInterval = std::max(AValue, 1);
    FRenderTimer->setInterval(FnRenderInterval);
    FtmrDraw->setInterval(FnRenderInterval);
}

void TmtVisualization::setSkinBitmap(mtFrameComposer::TSkin AWhich, const QImage &AValue)
{
    FSkins[AWhich] = AValue.convertToFormat(kFormat);
    pcItemChanged();
}

void TmtVisualization::TextOut(int AX, int AY, const QString &AText, QRgb AColor, int APixelSize)
{
    // Draws into the current buffer, so later warps carry the text along instead of overlaying it.
    mtFrameComposer::pcTextOut(Buffers(FnCurrentBuffer), AX, AY, AText, AColor, APixelSize);
}

bool TmtVisualization::fcAnyTimerActive() const
{
    return FRenderTimer->isActive() || FColorTimer->isActive() || FFPSTimer->isActive() ||
           FtmrDraw->isActive() || FtmrHint->isActive();
}

void TmtVisualization::pcStart()
{
    // The order is resize, build map, set colours, seed effects, then render a first frame.
    // FisStarted is set last, so later resizes rebuild the map rather than only resizing it.
    pcResizeAll();
    pcBuildVectorMap();
    pcColorDrift();
    pcEffectsStep();
    pcRenderFrame();
    FisStarted = true;
}

void TmtVisualization::pcStartTimers()
{
    FRenderTimer->start();
    FtmrDraw->start();
    FColorTimer->start();
}

void TmtVisualization::pcStopTimers()
{
    FRenderTimer->stop();
    FtmrDraw->stop();
    FColorTimer->stop();
    FFPSTimer->stop();
    FtmrHint->stop();
}

void TmtVisualization::pcBuildVectorMap()
{
    FVectorMap.pcBuild(width(), height(), FMovement, FState.rnd, Random());
    FisCurrentMap = !FisCurrentMap;
}

void TmtVisualization::pcResizeAll()
{
    const QSize size = this->size();
    // A resize drops every buffer, so the animation restarts from the outer colour in buffer 0.
    FbmpBack = blankFrame(size);
    FbmpTrans = blankFrame(size);
    FBuffers = {blankFrame(size), blankFrame(size)};
    FnCurrentBuffer = 0;
    if (FisStarted)
        pcBuildVectorMap();
    else
        FVectorMap.pcResize(size.width(), size.height());
    FState.pcRecentre(size.width(), size.height());
    for (int i = 0; i < FButtonManager->Count(); ++i)
        FButtonManager->Items(i)->UpdatePosition(size.width());
    for (int i = 0; i < FLabelManager->Count(); ++i)
        FLabelManager->Items(i)->UpdatePosition(size.width());
}

void TmtVisualization::pcColorDrift()
{
    mtEffects::pcColorDrift(FState, Random());
}

void TmtVisualization::pcEffectsStep()
{
    mtEffects::pcEffectsStep(Buffers(FnCurrentBuffer), FState, Random());
}

void TmtVisualization::pcRenderFrame()
{
    // Cleared at the start of every render, so a queued request that arrives after a direct render
    // finds nothing to do.
    FisRenderPending = false;
    if (!FisEndLoading || !isVisible())
        return;
    // Buffers are remade before warping, so the warp never mixes sizes.
    if (FbmpBack.size() != size())
        pcResizeAll();
    // For example, with current buffer 0 the warp writes into buffer 1, which then becomes
    // current.
    const int next = 1 - FnCurrentBuffer;
    mtWarp::pcWarp(Buffers(FnCurrentBuffer), Buffers(next), FVectorMap, FState.mx, FState.my,
                   kOuterColor);
    FnCurrentBuffer = next;
    pcComposeFrame();
    ++FnFrames;
    update();
    emit OnRenderAfter();
    // Runs when the draw exceeds c, so with c at 0.7 roughly 30% of frames apply feedback between
    // the two buffers.
    if (Random().fcRandom() > FState.c)
        mtFeedback::pcFeedback(Buffers(FnCurrentBuffer), Buffers(1 - FnCurrentBuffer), FState);
}

void TmtVisualization::pcComposeFrame()
{
    // Overlays go onto a copy, so labels and buttons never feed back into the animation buffers.
    FbmpBack = Buffers(FnCurrentBuffer).copy();
    if (!FEnabledVirtualization)
        mtFrameComposer::pcDrawSkin(FbmpBack, FSkins);
    mtFrameComposer::pcDrawLabels(FbmpBack, *FLabelManager);
    mtFrameComposer::pcDrawButtons(FbmpBack, *FButtonManager);
}

void TmtVisualization::pcItemChanged()
{
    // Nothing renders before the first paint. A request made while one is pending is dropped.
    if (!FisEndLoading || FisRenderPending)
        return;
    FisRenderPending = true;
    // Queued, so several changes within one event become a single render once control returns to
    // the event loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (FisRenderPending)
                pcRenderFrame();
        },
        Qt::QueuedConnection);
}

void TmtVisualization::paintEvent(QPaintEvent *)
{
    // The first paint opens the gate that pcRenderFrame checks, then renders so this paint already
    // shows a frame.
    if (!FisEndLoading) {
        FisEndLoading = true;
        pcRenderFrame();
    }
    QPainter p(this);
    p.drawImage(0, 0, FbmpBack);
    emit OnPaint();
}

void TmtVisualization::resizeEvent(QResizeEvent *)
{
    // Skipped when the size is unchanged, for example after pcRenderFrame has already resized.
    if (FbmpBack.size() == size())
        return;
    pcResizeAll();
    pcRenderFrame();
}

void TmtVisualization::showEvent(QShowEvent *)
{
    if (FEnabledVirtualization)
        pcStartTimers();
}

void TmtVisualization::hideEvent(QHideEvent *)
{
    // Hiding ends any window drag and stops every timer, hint included.
    FisCaptionMove = false;
    pcStopTimers();
    QToolTip::hideText();
}

void TmtVisualization::pcMouseEffect(QPoint APoint)
{
    if (!FEnabledVirtualization || !FEnabledMouseEvent)
        return;
    // The 2 px inset ignores points at the edge: for a 235-pixel width, x must lie in 2..232.
    if (!rect()
             .adjusted(kMouseEffectInset, kMouseEffectInset, -kMouseEffectInset, -kMouseEffectInset)
             .contains(APoint))
        return;
    // For example, with width 235 and x=167: (167-117)/10 = 5.0.
    FState.mx = double(APoint.x() - width() / 2) / kMouseDivisor;
    FState.my = double(APoint.y() - height() / 2) / kMouseDivisor;
    const QRgb color = mtColorMath::fcHSLToRGB(double(APoint.x()) / width() + FState.H,
                                               double(APoint.y()) / height(), 0.5);
    // The dot goes into the current buffer, so following warps smear it.
    QPainter p(&Buffers(FnCurrentBuffer));
    p.fillRect(APoint.x(), APoint.y(), 2, 2, QColor::fromRgb(color));
}

void TmtVisualization::pcUpdateHint(QPoint APoint, TmtVisualizationButtonItem *AButton)
{
    // With no hinted button, any shown tip is hidden and a pending timer is stopped.
    if (!AButton || AButton->Hint().isEmpty()) {
        if (!FstrHint.isEmpty())
            QToolTip::hideText();
        FstrHint.clear();
        FtmrHint->stop();
        return;
    }
    FstrHint = AButton->Hint();
    FpntHint = APoint;
    // The delay restarts only when the point differs from where the last tip was shown, so resting
    // on that spot does not show it again.
    if (FpntHint != FpntHintOld)
        FtmrHint->start();
}

void TmtVisualization::tmrHintTimer()
{
    // Nothing shows once the pointer has left the surface.
    if (FstrHint.isEmpty() || !underMouse())
        return;
    FpntHintOld = FpntHint;
    TmtVisualizationButtonItem *button = FItemMouse->fcFirstHitButton(FpntHint);
    // Passing the button's rect lets Qt hide the tip when the pointer leaves it.
    const QRect area = button ? button->ItemRect() : QRect();
    QToolTip::showText(mapToGlobal(FpntHint), FstrHint, this, area);
}

void TmtVisualization::mouseMoveEvent(QMouseEvent *AEvent)
{
    const QPoint pos = AEvent->position().toPoint();
    // A release outside the surface is detected here by the left button no longer being held.
    if (FisCaptionMove && !(AEvent->buttons() & Qt::LeftButton))
        FisCaptionMove = false; // the release went elsewhere
    if (FisCaptionMove) {
        // The window keeps the grab offset. For example, an offset of (30,10) with the pointer at
        // (500,300) puts the window at (470,290).
        window()->move(AEvent->globalPosition().toPoint() - FpntMoveGrab);
        return;
    }
    pcMouseEffect(pos);
    TmtVisualizationButtonItem *hintButton = nullptr;
    const bool changed = FItemMouse->pcMove(pos, AEvent->modifiers(), &hintButton);
    pcUpdateHint(pos, hintButton);
    if (changed)
        pcItemChanged();
}

void TmtVisualization::mousePressEvent(QMouseEvent *AEvent)
{
    const QPoint pos = AEvent->position().toPoint();
    FtmrHint->stop();
    // A press on an item never starts a window drag.
    if (FItemMouse->pcPress(pos, AEvent->button(), AEvent->modifiers())) {
        FisPressed = true;
        pcItemChanged();
        return;
    }
    // Marked pressed for any button. A left-button drag then clears the flag in
    // pcStartCaptionMove, so a drag never becomes a click.
    FisPressed = true;
    if (FEnabledCaptionMove && AEvent->button() == Qt::LeftButton)
        pcStartCaptionMove(AEvent);
}

void TmtVisualization::pcStartCaptionMove(QMouseEvent *AEvent)
{
    // Our own move loop rather than the window manager's: a press and release that come
    // quickly would leave a window-manager move running after the button is up. While the
    // button is held the pointer stays with us, wherever it goes.
    FisPressed = false; // a drag, not a click
    FisCaptionMove = true;
    FpntMoveGrab = AEvent->globalPosition().toPoint() - window()->pos();
    emit OnEnabledCaptionMove();
}

void TmtVisualization::mouseReleaseEvent(QMouseEvent *AEvent)
{
    // The release that ends a drag reaches no item.
    if (FisCaptionMove) {
        FisCaptionMove = false;
        return;
    }
    const QPoint pos = AEvent->position().toPoint();
    if (FItemMouse->pcRelease(pos, AEvent->button(), AEvent->modifiers()))
        pcItemChanged();
    // Reading and clearing the flag together lets one press yield at most one click, and only when
    // released inside the surface.
    const bool wasPressed = std::exchange(FisPressed, false);
    if (!wasPressed || !rect().contains(pos))
        return;
    // The surface's own OnClick fires only when pcClick hit nothing.
    if (!FItemMouse->pcClick(pos))
        emit OnClick();
}

void TmtVisualization::enterEvent(QEnterEvent *AEvent)
{
    // pcEnter's result is ignored because a render is requested anyway.
    FItemMouse->pcEnter(AEvent->position().toPoint());
    emit OnMouseEnter();
    pcItemChanged();
}

void TmtVisualization::leaveEvent(QEvent *)
{
    // Clears the hint first. A leave event carries no position, so the cursor's current position
    // is used instead.
    pcUpdateHint({}, nullptr);
    FItemMouse->pcLeave(mapFromGlobal(QCursor::pos()));
    emit OnMouseLeave();
    pcItemChanged();
}
