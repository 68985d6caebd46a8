#pragma once

#include "mtVisualizationTypes.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

class TmtVisualization;
class TmtVisualizationCollection;

// Something drawn on the animated surface that reacts to the mouse: a rectangle with a state,
// a horizontal alignment rule and the six mouse events.
class TmtVisualizationItem : public QObject
{
    Q_OBJECT

public:
    // Joins ACollection, which owns the item from then on.
    explicit TmtVisualizationItem(TmtVisualizationCollection *ACollection);
    ~TmtVisualizationItem() override;

    TmtVisualizationCollection *Collection() const { return FCollection; }
    TmtVisualization *Surface() const;

    int Tag() const { return FTag; }
    void setTag(int AValue) { FTag = AValue; }

    QRect ItemRect() const { return FrctItem; }
    int Left() const { return FnLeft; }
    int Top() const { return FnTop; }
    int Width() const { return FnWidth; }
    int Height() const { return FnHeight; }
    void setLeft(int AValue);
    void setTop(int AValue);
    void setWidth(int AValue);
    void setHeight(int AValue);
    // Sets the left and takes it, with the surface's present width, as the new design position.
    void setNEwAlignLeft(int AValue);

    bool Visible() const { return FisVisible; }
    void setVisible(bool AValue) { FisVisible = AValue; }
    void setVisibleInvalidate(bool AValue);
    bool Enabled() const { return FisEnabled; }
    void setEnabled(bool AValue) { FisEnabled = AValue; }
    void setEnabledInvalidate(bool AValue);

    TmtVisualizationAlign Align() const { return FmtVisualizationAlign; }
    void setAlign(TmtVisualizationAlign AValue) { FmtVisualizationAlign = AValue; }
    int AlignOffSet() const { return FnAlignOffset; }
    void setAlignOffSet(int AValue) { FnAlignOffset = AValue; }
    // Re-aligns against the surface's client width, once the design position is known.
    void UpdatePosition(int AClientWidth);

    TmtMouseAction MouseAction() const { return FMouseAction; }
    void setMouseAction(TmtMouseAction AValue) { FMouseAction = AValue; }

    QString Hint() const { return FstrHint; }
    void setHint(const QString &AValue) { FstrHint = AValue; }

    // Strictly inside the rectangle, visible and enabled: a point on the edge is outside.
    bool fcHitTest(QPoint APoint) const;

signals:
    void OnMouseDown(TmtVisualizationItem *ASender, Qt::MouseButton AButton,
                     Qt::KeyboardModifiers AShift, int AX, int AY);
    void OnMouseMove(TmtVisualizationItem *ASender, Qt::KeyboardModifiers AShift, int AX, int AY);
    void OnMouseUp(TmtVisualizationItem *ASender, Qt::MouseButton AButton,
                   Qt::KeyboardModifiers AShift, int AX, int AY);
    void OnClick(TmtVisualizationItem *ASender);
    void OnMouseEnter(TmtVisualizationItem *ASender);
    void OnMouseLeave(TmtVisualizationItem *ASender);

protected:
    // The size the rectangle takes; buttons take their picture's.
    virtual QSize fcRectSize() const { return {FnWidth, FnHeight}; }
    void pcUpdateRect();
    // Lets the surface show the change.
    void pcChanged();

private:
    TmtVisualizationCollection *FCollection;
    int FTag = 0;
    QRect FrctItem;
    TmtMouseAction FMouseAction = mtMouseNormal;
    int FnLeft = 0;
    int FnTop = 0;
    int FnWidth = 0;
    int FnHeight = 0;
    bool FisVisible = false;
    bool FisEnabled = true;
    int FnAlignLeft = 0;
    int FnAlignWidth = 0;
    bool FisAlignInit = false;
    TmtVisualizationAlign FmtVisualizationAlign = mtALLeft;
    int FnAlignOffset = 0;
    QString FstrHint;
};
