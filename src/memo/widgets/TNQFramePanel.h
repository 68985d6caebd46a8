#pragma once

#include <QColor>
#include <QFlags>
#include <QWidget>

// A panel whose frame is drawn only on chosen sides, in a highlight colour (left and top)
// and a shadow colour (right and bottom), optionally filled with a two-colour gradient.
// Its contents margins follow the frame, so a layout inside never covers the line.
class TNQFramePanel : public QWidget
{
    Q_OBJECT
public:
    enum TFrameSide
    {
        sdLeft = 0x1,
        sdTop = 0x2,
        sdRight = 0x4,
        sdBottom = 0x8
    };
    Q_DECLARE_FLAGS(TFrameSides, TFrameSide)

    // fsPopup: a one-pixel line in the frame colours; fsFlat: the same in the shadow colour.
    enum TFrameStyle
    {
        fsNone,
        fsFlat,
        fsPopup
    };
    enum TVisualStyle
    {
        vsClassic,
        vsGradient
    };
    // End: start colour at the top (left), stop colour at the bottom (right).
    // Center: start colour at both edges, stop colour in the middle.
    // Box: start colour at the outline, stop colour towards the centre.
    enum TGradientDirection
    {
        gdVerticalEnd,
        gdVerticalCenter,
        gdVerticalBox,
        gdHorizontalEnd,
        gdHorizontalCenter,
        gdHorizontalBox,
    };

    explicit TNQFramePanel(QWidget *AParent = nullptr);

    static TFrameSides fcAllSides() { return {sdLeft | sdTop | sdRight | sdBottom}; }

    TFrameSides FrameSides() const { return FFrameSides; }
    void SetFrameSides(TFrameSides AValue);
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(TFrameStyle AValue);
    QColor FrameHighlight() const { return FcolFrameHighlight; }
    void SetFrameHighlight(const QColor &AValue);
    QColor FrameShadow() const { return FcolFrameShadow; }
    void SetFrameShadow(const QColor &AValue);
    // Both frame colours at once: the line then has one colour.
    void SetFrameColor(const QColor &AValue);
    // Extra space inside the frame line.
    int BorderWidth() const { return FnBorderWidth; }
    void SetBorderWidth(int AValue);

    TVisualStyle VisualStyle() const { return FVisualStyle; }
    void SetVisualStyle(TVisualStyle AValue);
    QColor GradientColorStart() const { return FcolGradientStart; }
    void SetGradientColorStart(const QColor &AValue);
    QColor GradientColorStop() const { return FcolGradientStop; }
    void SetGradientColorStop(const QColor &AValue);
    TGradientDirection GradientDirection() const { return FGradientDirection; }
    void SetGradientDirection(TGradientDirection AValue);

    // Colour of the classic look (vsClassic); invalid = the palette's window colour.
    QColor Color() const { return FcolColor; }
    void SetColor(const QColor &AValue);

    // Pixels the frame takes on each side.
    QMargins fcFrameMargins() const;

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    void pcApplyMargins();
    void pcPaintGradient(QPainter &APainter) const;
    void pcPaintBoxGradient(QPainter &APainter) const;
    void pcPaintFrame(QPainter &APainter) const;

    TFrameSides FFrameSides;
    TFrameStyle FFrameStyle = fsNone;
    QColor FcolFrameHighlight = Qt::white;
    QColor FcolFrameShadow = Qt::gray;
    int FnBorderWidth = 0;
    TVisualStyle FVisualStyle = vsClassic;
    QColor FcolGradientStart = Qt::white;
    QColor FcolGradientStop = Qt::white;
    TGradientDirection FGradientDirection = gdVerticalEnd;
    QColor FcolColor;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TNQFramePanel::TFrameSides)
