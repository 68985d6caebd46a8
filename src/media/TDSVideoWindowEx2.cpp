/*
 * Holds a video surface's colour settings; RestoreDefault puts each one back to the class
 * defaults.
 */
#include "TDSVideoWindowEx2.h"

TDSVideoWindowEx2::TDSVideoWindowEx2(QWidget *AParent) : QWidget(AParent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDSVideoWindowEx2::RestoreDefault()
{
    Brightness = ciDefaultBrightness;
    Contrast = ciDefaultContrast;
    Hue = ciDefaultHue;
    Saturation = ciDefaultSaturation;
    UtilizedColor = true;
}
