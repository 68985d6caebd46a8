#pragma once

#include <QPixmap>
#include <QSize>

// The alarm dialog's own pictures, painted at any size and pixel ratio: the decorative strip
// beside the controls and the face the analog clock draws its hands over.
namespace NQAlarmPictures {

QPixmap fcStripPicture(const QSize &ASize, qreal AdDevicePixelRatio = 1.0);
QPixmap fcClockFace(const QSize &ASize, qreal AdDevicePixelRatio = 1.0);

} // namespace NQAlarmPictures
