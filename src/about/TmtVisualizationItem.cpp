/*
 * An item adopts itself into its collection when it is built, and reaches the surface through the
 * collection's owner. Every position setter rebuilds the rectangle, and state setters call
 * pcChanged, which asks the surface to redraw. The first setLeft records a design position against
 * the surface width. UpdatePosition later uses that to re-align the item.
 */
#include "TmtVisualizationItem.h"

#include "TmtVisualization.h"
#include "TmtVisualizationCollection.h"

TmtVisualizationItem::TmtVisualizationItem(TmtVisualizationCollection *ACollection)
    : FCollection(ACollection)
{
    if (FCollection)
        FCollection->pcAdopt(this);
}

TmtVisualizationItem::~TmtVisualizationItem() = default;

TmtVisualization *TmtVisualizationItem::Surface() const
{
    return FCollection ? FCollection->Owner() : nullptr;
}

void TmtVisualizationItem::setLeft(int AValue)
{
    FnLeft = AValue;
    // Only the first setLeft, or one after setNEwAlignLeft, records the design left and the
    // surface width at that moment. Without a surface, the recorded width is 0.
    if (!FisAlignInit) {
        FnAlignLeft = AValue;
        FnAlignWidth = Surface() ? Surface()->width() : 0;
        FisAlignInit = true;
    }
    pcUpdateRect();
}

void TmtVisualizationItem::setTop(int AValue)
{
    FnTop = AValue;
    pcUpdateRect();
}

void TmtVisualizationItem::setWidth(int AValue)
{
    FnWidth = AValue;
    pcUpdateRect();
}

void TmtVisualizationItem::setHeight(int AValue)
{
    FnHeight = AValue;
    pcUpdateRect();
}

void TmtVisualizationItem::setNEwAlignLeft(int AValue)
{
    FisAlignInit = false;
    setLeft(AValue);
}

void TmtVisualizationItem::setVisibleInvalidate(bool AValue)
{
    FisVisible = AValue;
    pcChanged();
}

void TmtVisualizationItem::setEnabledInvalidate(bool AValue)
{
    FisEnabled = AValue;
    pcChanged();
}

void TmtVisualizationItem::UpdatePosition(int AClientWidth)
{
    // Before any setLeft there is no design position, so nothing moves.
    if (!FisAlignInit)
        return;
    switch (FmtVisualizationAlign) {
    case mtAlCenter:
        FnLeft = AClientWidth / 2 + FnAlignOffset - FnWidth / 2;
        break;
    case mtALRight:
        // Keeps the same distance from the right edge. Designed at 300 in a 400-wide surface, the
        // item sits at 400 in a 500-wide one (offset 0).
        FnLeft = AClientWidth + FnAlignLeft + FnAlignOffset - FnAlignWidth;
        break;
    case mtALLeft:
        break;
    }
    const QSize size = fcRectSize();
    FrctItem = QRect(FnLeft, FnTop, size.width(), size.height());
}

bool TmtVisualizationItem::fcHitTest(QPoint APoint) const
{
    const int right = FrctItem.x() + FrctItem.width();
    const int bottom = FrctItem.y() + FrctItem.height();
    return FisVisible && FisEnabled && FrctItem.x() < APoint.x() && APoint.x() < right &&
           FrctItem.y() < APoint.y() && APoint.y() < bottom;
}

void TmtVisualizationItem::pcUpdateRect()
{
    const QSize size = fcRectSize();
    FrctItem = QRect(FnLeft, FnTop, size.width(), size.height());
    pcChanged();
}

void TmtVisualizationItem::pcChanged()
{
    if (TmtVisualization *surface = Surface())
        surface->pcItemChanged();
}
