/*
 * Paints the overlays of the animated surface onto a QImage: the skin strip used while the
 * animation is off, the labels, the buttons and free text. pcDrawSkin, pcDrawLabels and pcTextOut
 * draw through a QPainter opened on the image. pcDrawButtons instead writes pixels directly
 * through each button's own blend routine. Collections are walked by index and each item is cast
 * to the label or button type, so what is passed to pcDrawLabels must hold labels and what is
 * passed to pcDrawButtons must hold buttons.
 */
#include "mtFrameComposer.h"

#include "TmtVisualizationButtonItem.h"
#include "TmtVisualizationCollection.h"
#include "TmtVisualizationLabelItem.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
void drawStretched(QPainter &APainter, const QImage &ASkin, int ALeft, int ARight)
{
    // A null skin or an empty span draws nothing; otherwise the skin is scaled to the span's width
    // at its own height.
    if (ASkin.isNull() || ARight <= ALeft)
        return;
    APainter.drawImage(QRect(ALeft, 0, ARight - ALeft, ASkin.height()), ASkin);
}

void drawLabel(QPainter &APainter, const TmtVisualizationLabelItem &ALabel)
{
    if (ALabel.InBox()) {
        APainter.setPen(ALabel.BoxLineColor());
        APainter.setBrush(ALabel.BoxFaceColor());
        const QRect r = ALabel.ItemRect();
        // Shrinking by one pixel keeps the outline inside ItemRect, since a one-pixel pen's
        // rectangle reaches one pixel further right and down.
        APainter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (ALabel.Caption().isEmpty())
        return;
    APainter.setFont(ALabel.Font());
    // The metrics are taken for the painter's device so the measured size matches what drawText
    // produces; fcTextOrigin then places that size inside the item.
    const QFontMetrics metrics(ALabel.Font(), APainter.device());
    const QSize text(metrics.horizontalAdvance(ALabel.Caption()), metrics.height());
    const QPoint origin = ALabel.fcTextOrigin(text);
    APainter.setPen(ALabel.FontColor());
    // drawText takes a baseline, so the ascent is added to the top of the origin.
    APainter.drawText(origin.x(), origin.y() + metrics.ascent(), ALabel.Caption());
}

void drawButton(QImage &AImage, const TmtVisualizationButtonItem &AButton)
{
    const QImage &picture = AButton.fcDrawnPicture();
    if (picture.isNull())
        return;
    // Button pixels go through fcBlendPixel with the button's alpha rather than a painter, and are
    // clipped to the image row by row and column by column.
    const int alpha = AButton.fcDrawnAlpha();
    const QPoint at = AButton.ItemRect().topLeft();
    for (int y = 0; y < picture.height(); ++y) {
        const int ty = at.y() + y;
        if (ty < 0 || ty >= AImage.height())
            continue;
        const auto *src = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(AImage.scanLine(ty));
        for (int x = 0; x < picture.width(); ++x) {
            const int tx = at.x() + x;
            if (tx >= 0 && tx < AImage.width())
                dst[tx] = AButton.fcBlendPixel(src[x], dst[tx], alpha);
        }
    }
}
} // namespace

namespace mtFrameComposer {

void pcDrawSkin(QImage &AImage, const TSkins &ASkins)
{
    QPainter p(&AImage);
    const int width = AImage.width();
    const QImage &centre = ASkins[SkinCenter];
    // s is where the centre part starts. For width 800 and centre 300, s is 250: the left part
    // fills 0..250 and the right part fills 550..800. If the centre is wider than the image, s is
    // negative and both stretched parts get an empty span.
    const int s = (width - centre.width()) / 2;
    drawStretched(p, ASkins[SkinLeft], 0, s);
    if (!centre.isNull())
        p.drawImage(s, 0, centre);
    drawStretched(p, ASkins[SkinRight], s + centre.width(), width);
    // The corners are drawn last so they lie over the stretched parts.
    if (!ASkins[SkinLeftCorner].isNull())
        p.drawImage(0, 0, ASkins[SkinLeftCorner]);
    if (!ASkins[SkinRightCorner].isNull())
        p.drawImage(width - ASkins[SkinRightCorner].width(), 0, ASkins[SkinRightCorner]);
}

void pcDrawLabels(QImage &AImage, const TmtVisualizationCollection &ALabels)
{
    QPainter p(&AImage);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < ALabels.Count(); ++i) {
        const auto *label = static_cast<const TmtVisualizationLabelItem *>(ALabels.Items(i));
        if (label->Visible())
            drawLabel(p, *label);
    }
}

void pcDrawButtons(QImage &AImage, const TmtVisualizationCollection &AButtons)
{
    for (int i = 0; i < AButtons.Count(); ++i) {
        const auto *button = static_cast<const TmtVisualizationButtonItem *>(AButtons.Items(i));
        if (button->Visible())
            drawButton(AImage, *button);
    }
}

void pcTextOut(QImage &AImage, int AX, int AY, const QString &AText, QRgb AColor, int APixelSize)
{
    QPainter p(&AImage);
    QFont font = p.font();
    // A pixel size below 1 is raised to 1.
    font.setPixelSize(std::max(APixelSize, 1));
    p.setFont(font);
    p.setPen(QColor::fromRgb(AColor));
    // The ascent converts the top-left position given by the caller into the baseline that
    // drawText expects.
    p.drawText(AX, AY + QFontMetrics(font, &AImage).ascent(), AText);
}

} // namespace mtFrameComposer
