/*
 * Declares a slider widget and the enumerations that configure it: image slots, orientation,
 * option bits, jump modes and bevel styles. The widget keeps its range, step and current value as
 * qint64 fields with setters. It exposes thumb and ruler geometry in client coordinates. It
 * reports changes and custom painting through std::function members, which stay empty until a
 * caller assigns them. It overrides Qt's paint, resize, key, mouse, enter/leave and focus
 * handlers, and the protected fields hold the state those handlers share, from the pictures to the
 * mouse and focus flags.
 */
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>

// Each value indexes FImages through Image(), so the four values 0 to 3 match the array's four
// slots, and a fifth value would index past its end.
enum TSliderImage
{
    siHThumb,
    siHRuler,
    siVThumb,
    siVRuler
};
enum TSliderOrientation
{
    soHorizontal,
    soVertical
};
// Bit flags combined with | into FOptions, so each value must stay a distinct power of two; the
// default set is 0x01 | 0x02 | 0x04 = 0x07.
enum TSliderOption
{
    soShowFocus = 0x01,
    soShowPoints = 0x02,
    soSmooth = 0x04,
    soRulerOpaque = 0x08,
    soThumbOpaque = 0x10,
};
enum TJumpMode
{
    jmNone,
    jmHome,
    jmEnd,
    jmNext,
    jmPrior
};
enum TSliderBevelStyle
{
    bsNone,
    bsLowered,
    bsRaised
};

// A painted slider with 64-bit values: a thumb to drag, a ruler to click, keyboard steps,
// tick points and optional fill, hover, header and tail pictures.
class TmtRxCustomSlider : public QWidget
{
    Q_OBJECT
public:
    using TNotify = std::function<void(QObject *ASender)>;
    using TDrawPoints = std::function<void(QObject *ASender, QPainter &APainter)>;

    explicit TmtRxCustomSlider(QWidget *AParent = nullptr);

    qint64 MinValue() const { return FMinValue; }
    qint64 MaxValue() const { return FMaxValue; }
    qint64 Increment() const { return FIncrement; }
    qint64 Value() const { return FValue; }
    void SetMinValue(qint64 AiValue);
    void SetMaxValue(qint64 AiValue);
    // Throws std::out_of_range ("Value must be between 1 and <range>") for a bad step.
    void SetIncrement(qint64 AiValue);
    void SetValue(qint64 AiValue);

    TSliderOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TSliderOrientation AOrientation);
    int Options() const { return FOptions; }
    void SetOptions(int AOptions);
    int EdgeSize() const { return FEdgeSize; }
    void SetEdgeSize(int AiSize);
    int NumThumbStates() const { return FNumThumbStates; }
    void SetNumThumbStates(int AiStates);
    TSliderBevelStyle BevelStyle() const { return FBevelStyle; }
    void SetBevelStyle(TSliderBevelStyle AStyle);
    bool MouseDownState() const { return FbMouseDown; }

    // Geometry, in client coordinates.
    QRect ThumbRect() const { return FThumbRect; }
    QRect RulerRect() const;
    int UsableLength() const;
    int PositionOfValue(qint64 AiValue) const;
    qint64 ValueOfPosition(int AiPosition) const;

    void DefaultDrawPoints(QPainter &APainter, qint64 AiPointsStep, int AiPointsHeight,
                           int AiExtremePointsHeight);
    // Only schedules a repaint through QWidget::update(); nothing else is recomputed here.
    void RefreshHeaderTail() { update(); }

    // An empty std::function until assigned; invoking an empty one throws std::bad_function_call,
    // so it must be tested before each call.
    TNotify OnChange;
    TNotify OnChanged;
    TDrawPoints OnDrawPoints;
    TNotify OnPaint;

    // Public, and also returned by ThumbRect() as a copy, so writing this field directly changes
    // what ThumbRect() reports.
    QRect FThumbRect;

protected:
    void SetImage(TSliderImage AKind, const QImage &AImage);
    // Returns a reference to the stored array element, not a copy, so it reflects any later change
    // to that slot.
    const QImage &Image(TSliderImage AKind) const { return FImages[AKind]; }

    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void enterEvent(QEnterEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;

    int FUserImages = 0;
    std::array<QImage, 4> FImages;
    int FEdgeSize = 2;
    QImage FRuler;
    bool FPaintBuffered = true;
    QPoint FRulerOrg;
    bool FThumbDown = false;
    int FNumThumbStates = 2;
    QRect FPointsRect;
    TSliderOrientation FOrientation = soHorizontal;
    int FOptions = soShowFocus | soShowPoints | soSmooth;
    TSliderBevelStyle FBevelStyle = bsNone;
    int FBevelWidth = 1;
    qint64 FMinValue = 0;
    qint64 FMaxValue = 100;
    // With the default range of 0 to 100, a step of 10 divides the range into ten steps.
    qint64 FIncrement = 10;
    qint64 FValue = 0;
    int FHit = 0;
    bool FFocused = false;
    bool FSliding = false;
    bool FTracking = false;
    bool FTimerActive = false;
    QPoint FMousePos;
    TJumpMode FStartJump = jmNone;
    bool FReadOnly = false;
    bool FbMouseEnter = false;
    bool FbMouseDown = false;
    QImage FImageHHeader;
    QImage FImageHTailAlpha;
    QImage FImageHTail;
    QImage FImageHHeaderAlpha;
    QImage FImageHRulerFill;
    QImage FImageHThumbOver;
    QPixmap FbmpBack;
    bool FisUseHeaderTail = false;
    QImage FImageVThumbOver;
    QImage FImageVRulerFill;
    QImage FImageVTail;
    QImage FImageVHeaderAlpha;
    QImage FImageVTailAlpha;
    QImage FImageVHeader;
    int FnCuttingHeaderMargin = 0;
    int FnCuttingTailMargin = 0;
    bool fDrawThumbBack = false;

private:
    QRect ClientArea() const;
    QSize ThumbSize() const;
    void BuildRuler();
    void UpdateThumb();
    void ApplyValue(qint64 AiValue);
    void Jump(TJumpMode AMode);
    void DrawRuler(QPainter &APainter);
    void DrawThumb(QPainter &APainter);
    void DrawPoints(QPainter &APainter);
    void UpdateCursor(const QPoint &APos);
};
