/*
 * A button keeps three things for each state: a picture, an alpha companion and a merged copy
 * ready to draw. Setting either the picture or the companion rebuilds that state's merged copy. At
 * draw time the present state picks a picture and a master opacity. The normal state fills in when
 * a state has no picture.
 */
#include "TmtVisualizationButtonItem.h"

#include <algorithm>

TmtVisualizationButtonItem::TmtVisualizationButtonItem(TmtVisualizationCollection *ACollection)
    : TmtVisualizationBitmapItem(ACollection)
{
}

void TmtVisualizationButtonItem::setPicture(TPicture AWhich, const QImage &AValue)
{
    FPictures[AWhich] = AValue;
    pcMerge(AWhich);
    // Any picture change re-derives the rectangle, because the normal picture's size sets it.
    // Re-deriving it also notifies the surface.
    pcUpdateRect();
}

void TmtVisualizationButtonItem::setAlphaPicture(TPicture AWhich, const QImage &AValue)
{
    FAlphas[AWhich] = AValue;
    pcMerge(AWhich);
    pcChanged();
}

void TmtVisualizationButtonItem::setButtonType(TmtButtonType AValue)
{
    FButtonType = AValue;
    pcChanged();
}

void TmtVisualizationButtonItem::setButtonCheckState(bool AValue)
{
    FisChecked = AValue;
    pcChanged();
}

void TmtVisualizationButtonItem::pcSetAlpha(TPicture AWhich, int AValue)
{
    // Out-of-range opacities are pinned: 300 becomes 255 and -5 becomes 0.
    FnAlpha[AWhich] = std::clamp(AValue, 0, 255);
    pcChanged();
}

void TmtVisualizationButtonItem::pcMerge(TPicture AWhich)
{
    QImage merged = FPictures[AWhich].convertToFormat(QImage::Format_ARGB32);
    const QImage &alpha = FAlphas[AWhich];
    if (!merged.isNull() && !alpha.isNull()) {
        const QImage grey = alpha.convertToFormat(QImage::Format_Grayscale8);
        const int w = std::min(merged.width(), grey.width());
        const int h = std::min(merged.height(), grey.height());
        for (int y = 0; y < h; ++y) {
            auto *line = reinterpret_cast<QRgb *>(merged.scanLine(y));
            const uchar *a = grey.constScanLine(y);
            // Only the overlap of the two pictures gets new alpha: a grey value of 128 becomes
            // alpha 128. Pixels beyond the companion keep their own alpha.
            for (int x = 0; x < w; ++x)
                line[x] = (line[x] & 0x00FFFFFFu) | (QRgb(a[x]) << 24);
        }
    }
    FMerged[AWhich] = merged;
}

TmtVisualizationButtonItem::TPicture TmtVisualizationButtonItem::fcStatePicture() const
{
    // Disabled is checked first, so a disabled button shows its disabled picture even under the
    // pointer.
    if (!Enabled())
        return PictureDisabled;
    if (MouseAction() == mtMouseOver)
        return PictureOnMouse;
    if (MouseAction() == mtMouseDown)
        return PictureDown;
    if (FButtonType == mtButtonCheck && FisChecked)
        return PictureChecked;
    return PictureNormal;
}

const QImage &TmtVisualizationButtonItem::fcDrawnPicture() const
{
    const QImage &picture = FMerged[fcStatePicture()];
    return picture.isNull() ? FMerged[PictureNormal] : picture;
}

int TmtVisualizationButtonItem::fcDrawnAlpha() const
{
    const TPicture which = fcStatePicture();
    // The disabled picture has no opacity of its own: it shows at the normal one's.
    const TPicture alphaOf = which == PictureDisabled ? PictureNormal : which;
    // When the state has no merged picture, fcDrawnPicture shows the normal one, so the normal
    // opacity goes with it.
    return FMerged[which].isNull() ? FnAlpha[PictureNormal] : FnAlpha[alphaOf];
}

QSize TmtVisualizationButtonItem::fcRectSize() const
{
    return FPictures[PictureNormal].isNull() ? QSize(Width(), Height())
                                             : FPictures[PictureNormal].size();
}
