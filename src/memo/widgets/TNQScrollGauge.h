#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

class QTimer;

// What the memo's scroll gauge shows for an editor's scroll state.
struct TNQGaugeState
{
    bool isEnabled = false;
    int nMaximum = 0;
    int nPosition = 0;
    int nHandleSize = 0;
};

// A slim vertical scroll bar: a patterned track in the gauge colour between two small
// end buttons, and a rounded handle with a grip. Pressing the buttons steps, pressing the
// track pages (both repeat while held), dragging the handle scrolls, and so does the wheel.
class TNQScrollGauge : public QWidget
{
    Q_OBJECT
public:
    static constexpr int nDefaultWidth = 5;
    static constexpr int nDefaultButtonSize = 5;

    explicit TNQScrollGauge(QWidget *AParent = nullptr);

    // The gauge's state from the editor's: all four sizes above zero give an enabled gauge
    // whose maximum and position are the editor's and whose handle is
    // Trunc(gauge height / (document height / editor height)) - 2 x button size - 3;
    // otherwise a disabled gauge whose handle is the gauge's width.
    static TNQGaugeState fcGaugeState(int AnScrollMaximum, int AnScrollPosition,
                                      int AnGaugeClientHeight, int AnDocumentHeight,
                                      int AnEditorClientHeight, int AnButtonSize, int AnGaugeWidth);
    // Where the gauge stands beside the editor (coordinates of the editor's parent).
    static QRect fcPlacement(const QRect &AEditorGeometry, int AnWindowClientWidth,
                             int AnEditorClientHeight, int AnGaugeWidth);
    // Applies a state: enabled ones set maximum, position and handle size; disabled ones
    // only the handle size.
    void pcApplyState(const TNQGaugeState &AState);

    int Min() const { return FnMin; }
    int Max() const { return FnMax; }
    void SetRange(int AnMin, int AnMax);
    int Position() const { return FnPosition; }
    // Clamped to the range; emits changed when the position moves.
    void SetPosition(int AValue);
    int HandleSize() const { return FnHandleSize; }
    void SetHandleSize(int AValue);
    int ButtonSize() const { return FnButtonSize; }
    void SetButtonSize(int AValue);
    // 0 = a tenth (small: a twentieth) of the range.
    int SmallChange() const { return FnSmallChange; }
    void SetSmallChange(int AValue) { FnSmallChange = qMax(0, AValue); }
    int LargeChange() const { return FnLargeChange; }
    void SetLargeChange(int AValue) { FnLargeChange = qMax(0, AValue); }
    QColor Color() const { return FcolColor; }
    void SetColor(const QColor &AValue);

    // The handle as drawn: the handle size kept between a grip's size and the track.
    QRect fcHandleRect() const;
    QRect fcTrackRect() const;
    bool fcIsRepeating() const;

    QSize sizeHint() const override;

signals:
    // Every change of the position, by the user or by SetPosition.
    void changed(int APosition);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;

private:
    enum TPressPart
    {
        ppNone,
        ppHandle,
        ppTrackBefore,
        ppTrackAfter,
        ppButtonBefore,
        ppButtonAfter
    };

    int fcSmallStep() const;
    int fcLargeStep() const;
    int fcDrawnHandleLength() const;
    TPressPart fcPartAt(const QPoint &APoint) const;
    void pcStepPressed();
    void pcPaintButton(QPainter &APainter, const QRect &ARect, bool AisUp) const;

    int FnMin = 0;
    int FnMax = 100;
    int FnPosition = 0;
    int FnHandleSize = nDefaultWidth;
    int FnButtonSize = nDefaultButtonSize;
    int FnSmallChange = 0;
    int FnLargeChange = 0;
    QColor FcolColor = QColor(0xD4, 0xFF, 0x00);
    TPressPart FPressPart = ppNone;
    int FnDragStartY = 0;
    int FnDragStartPosition = 0;
    QTimer *FtmrRepeat;
};
