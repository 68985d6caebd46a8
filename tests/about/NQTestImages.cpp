/*
 * Builds single-colour premultiplied ARGB32 pictures and reads pixels back with the alpha byte
 * forced opaque.
 */
#include "NQTestImages.h"

namespace NQTestImages {

QImage filled(int AW, int AH, QRgb AColor)
{
    QImage image(AW, AH, QImage::Format_ARGB32_Premultiplied);
    image.fill(AColor);
    return image;
}

QRgb pixel(const QImage &AImage, int AX, int AY)
{
    return AImage.pixel(AX, AY) | 0xFF000000;
}

} // namespace NQTestImages
