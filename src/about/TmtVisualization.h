#pragma once

#include "TmtAnimationState.h"
#include "TmtVectorMap.h"
#include "mtFrameComposer.h"
#include "mtVisualizationTypes.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>

class QTimer;
class TmtItemMouse;
class TmtRandom;
class TmtVisualizationButtonItem;
class TmtVisualizationCollection;
class TmtVisualizationLabelItem;

// An animated picture: each frame is the previous one warped through a displacement field,
// with dots, soft blobs, an orbiting pair and wandering lines sprinkled in, an echo of earlier
// frames, and label and button items drawn on top. The timers run only while the surface is
// shown with the animation on, so a hidden or closed surface costs nothing.
class TmtVisualization : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDefaultRenderInterval = 30;
    static constexpr int kColorInterval = 1000;
    static constexpr int kHintDelay = 250;
    static constexpr QRgb kOuterColor = 0xFF000000; // what lies beyond the picture's edges

    explicit TmtVisualization(QWidget *AParent = nullptr);
    ~TmtVisualization() override;

    // Items
    TmtVisualizationCollection *ButtonCollection() const { return FButtonManager.get(); }
    TmtVisualizationCollection *LabelCollection() const { return FLabelManager.get(); }
    TmtVisualizationButtonItem *AddButton();
    TmtVisualizationLabelItem *AddLabel();
    // The item with that index, or nothing for an index outside the collection.
    TmtVisualizationButtonItem *GetButton(int AIndex) const;
    TmtVisualizationLabelItem *GetLabel(int AIndex) const;

    // Settings
    TMovementElement MovementType() const { return FMovement; }
    void setMovementType(TMovementElement AValue);
    bool EnabledVisualization() const { return FEnabledVirtualization; }
    void setEnabledVisualization(bool AValue);
    bool EnabledMouseEvent() const { return FEnabledMouseEvent; }
    void setEnabledMouseEvent(bool AValue) { FEnabledMouseEvent = AValue; }
    bool EnabledCaptionMove() const { return FEnabledCaptionMove; }
    void setEnabledCaptionMove(bool AValue) { FEnabledCaptionMove = AValue; }
    int RenderInterval() const { return FnRenderInterval; }
    void setRenderInterval(int AValue);
    QImage SkinBitmap(mtFrameComposer::TSkin AWhich) const { return FSkins[AWhich]; }
    void setSkinBitmap(mtFrameComposer::TSkin AWhich, const QImage &AValue);
    void setSkinBitmapLeft(const QImage &A) { setSkinBitmap(mtFrameComposer::SkinLeft, A); }
    void setSkinBitmapCenter(const QImage &A) { setSkinBitmap(mtFrameComposer::SkinCenter, A); }
    void setSkinBitmapRight(const QImage &A) { setSkinBitmap(mtFrameComposer::SkinRight, A); }
    void setSkinBitmapLeftCorner(const QImage &A)
    {
        setSkinBitmap(mtFrameComposer::SkinLeftCorner, A);
    }
    void setSkinBitmapRightCorner(const QImage &A)
    {
        setSkinBitmap(mtFrameComposer::SkinRightCorner, A);
    }
    // The hint of the button under the pointer, shown after kHintDelay ms of rest.
    QString Hint() const { return FstrHint; }

    // Writes text, transparent, into the current frame buffer.
    void TextOut(int AX, int AY, const QString &AText, QRgb AColor, int APixelSize);

    // The picture's working parts
    int CurrentBuffer() const { return FnCurrentBuffer; }
    QImage &Buffers(int AIndex) { return FBuffers[std::size_t(AIndex & 1)]; }
    const QImage &Buffers(int AIndex) const { return FBuffers[std::size_t(AIndex & 1)]; }
    bool CurrentMap() const { return FisCurrentMap; }
    const TmtVectorMap &VectorMap() const { return FVectorMap; }
    TmtVectorMap &VectorMap() { return FVectorMap; }
    const TmtAnimationState::TWanderPoint &LastPoint(int AIndex) const
    {
        return FState.points[std::size_t(AIndex)];
    }
    const QImage &bmpBack() const { return FbmpBack; }
    const QImage &bmpTrans() const { return FbmpTrans; }
    TmtAnimationState &State() { return FState; }
    static TmtRandom &Random();
    bool isEndLoading() const { return FisEndLoading; }
    int FrameCount() const { return FnFrames; }

    QTimer *RenderTimer() const { return FRenderTimer; }
    QTimer *ColorTimer() const { return FColorTimer; }
    QTimer *FPSTimer() const { return FFPSTimer; }
    QTimer *tmrDraw() const { return FtmrDraw; }
    QTimer *tmrHint() const { return FtmrHint; }
    bool fcAnyTimerActive() const;

    // One frame: warp, composition, labels, buttons, screen, echo. Only once painted.
    void pcRenderFrame();
    void pcEffectsStep();
    void pcColorDrift();
    // An item's look or state changed: show it with the next frame (coalesced).
    void pcItemChanged();

signals:
    void OnMouseEnter();
    void OnMouseLeave();
    void OnPaint();
    void OnRenderAfter();
    void OnEnabledCaptionMove();
    void OnClick();

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void enterEvent(QEnterEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;

private:
    void pcStart();
    void pcStartTimers();
    void pcStopTimers();
    void pcBuildVectorMap();
    void pcResizeAll();
    void pcComposeFrame();
    void pcMouseEffect(QPoint APoint);
    void pcUpdateHint(QPoint APoint, TmtVisualizationButtonItem *AButton);
    void tmrHintTimer();
    void pcStartCaptionMove(QMouseEvent *AEvent);

    std::unique_ptr<TmtVisualizationCollection> FButtonManager;
    std::unique_ptr<TmtVisualizationCollection> FLabelManager;
    std::unique_ptr<TmtItemMouse> FItemMouse;
    QTimer *FRenderTimer;
    QTimer *FColorTimer;
    QTimer *FFPSTimer;
    QTimer *FtmrDraw;
    QTimer *FtmrHint;

    TMovementElement FMovement = elMovement1;
    bool FEnabledVirtualization = false;
    bool FEnabledMouseEvent = false;
    bool FEnabledCaptionMove = true;
    int FnRenderInterval = kDefaultRenderInterval;
    bool FisStarted = false; // the animation has been set going (field built, buffers sized)
    bool FisEndLoading = false;
    bool FisRenderPending = false;
    bool FisPressed = false;     // a press began on the surface, so a release here is a click
    bool FisCaptionMove = false; // the window follows the pointer until the button comes up
    QPoint FpntMoveGrab;
    QPoint FpntHint;
    QPoint FpntHintOld;
    QString FstrHint;

    mtFrameComposer::TSkins FSkins;
    std::array<QImage, 2> FBuffers;
    int FnCurrentBuffer = 0;
    bool FisCurrentMap = true;
    TmtVectorMap FVectorMap;
    QImage FbmpBack;
    QImage FbmpTrans;
    TmtAnimationState FState;
    int FnFrames = 0;
};
