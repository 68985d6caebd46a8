#pragma once

#include <QWidget>

// A video output surface with its colour controls. This program plays sound only, so the
// window keeps the settings a host gives it and shows no picture.
class TDSVideoWindowEx2 : public QWidget
{
    Q_OBJECT
public:
    enum TRatioMode
    {
        rmStretched,
        rmLetterBox,
        rmCrop
    };
    static constexpr int ciDefaultBrightness = 750;
    static constexpr int ciDefaultContrast = 10000;
    static constexpr int ciDefaultHue = 0;
    static constexpr int ciDefaultSaturation = 10000;

    explicit TDSVideoWindowEx2(QWidget *AParent = nullptr);

    int Brightness = ciDefaultBrightness;
    int Contrast = ciDefaultContrast;
    int Hue = ciDefaultHue;
    int Saturation = ciDefaultSaturation;
    bool UtilizedColor = true;
    int DigitalZoom = 0;
    TRatioMode AspectRatio = rmLetterBox;

    void RestoreDefault();
};
