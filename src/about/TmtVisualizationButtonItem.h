#pragma once

#include "TmtVisualizationBitmapItem.h"

#include <QImage>

#include <array>

// A picture button on the surface: one picture per state, each with an optional alpha
// companion (a grey picture whose brightness becomes the opacity), and a master opacity per
// state. Its rectangle is its left/top plus the normal picture's size.
class TmtVisualizationButtonItem : public TmtVisualizationBitmapItem
{
    Q_OBJECT

public:
    enum TPicture
    {
        PictureNormal,
        PictureOnMouse,
        PictureDown,
        PictureChecked,
        PictureDisabled,
        PictureCount
    };

    explicit TmtVisualizationButtonItem(TmtVisualizationCollection *ACollection);

    QImage Picture(TPicture AWhich) const { return FPictures[AWhich]; }
    void setPicture(TPicture AWhich, const QImage &AValue);
    QImage AlphaPicture(TPicture AWhich) const { return FAlphas[AWhich]; }
    void setAlphaPicture(TPicture AWhich, const QImage &AValue);

    int AlphaBlendNormal() const { return FnAlpha[PictureNormal]; }
    int AlphaBlendOnMouse() const { return FnAlpha[PictureOnMouse]; }
    int AlphaBlendDown() const { return FnAlpha[PictureDown]; }
    int AlphaBlendChecked() const { return FnAlpha[PictureChecked]; }
    void setAlphaBlendNormal(int AValue) { pcSetAlpha(PictureNormal, AValue); }
    void setAlphaBlendOnMouse(int AValue) { pcSetAlpha(PictureOnMouse, AValue); }
    void setAlphaBlendDown(int AValue) { pcSetAlpha(PictureDown, AValue); }
    void setAlphaBlendChecked(int AValue) { pcSetAlpha(PictureChecked, AValue); }

    TmtButtonType ButtonType() const { return FButtonType; }
    void setButtonType(TmtButtonType AValue);
    bool ButtonCheckState() const { return FisChecked; }
    void setButtonCheckState(bool AValue);

    // Which picture the present state shows: disabled; hover; down; checked for a checked
    // check button; else normal.
    TPicture fcStatePicture() const;
    // That picture ready to lay over the surface (alpha companion applied; the normal picture
    // stands in for a missing one), and its master opacity.
    const QImage &fcDrawnPicture() const;
    int fcDrawnAlpha() const;

protected:
    QSize fcRectSize() const override;

private:
    void pcSetAlpha(TPicture AWhich, int AValue);
    void pcMerge(TPicture AWhich);

    std::array<QImage, PictureCount> FPictures;
    std::array<QImage, PictureCount> FAlphas;
    std::array<QImage, PictureCount> FMerged;
    std::array<int, PictureCount> FnAlpha{255, 255, 255, 255, 255};
    TmtButtonType FButtonType = mtButtonNormal;
    bool FisChecked = false;
};
