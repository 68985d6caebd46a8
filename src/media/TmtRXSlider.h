/*
 * Makes the base slider's skin public as setters and getters. The four main pictures go through
 * SetImage, which ignores a null image and rebuilds the thumb and ruler geometry. Every other
 * setter only stores its value and calls update(), so the change shows at the next paint and
 * nothing is recomputed. DrawThumb and DrawRuler read the hover, fill, header and tail pictures.
 */
#pragma once

#include "TmtRxCustomSlider.h"

// The slider as hosts use it: its pictures and skin settings made public.
class TmtRXSlider : public TmtRxCustomSlider
{
    Q_OBJECT
public:
    explicit TmtRXSlider(QWidget *AParent = nullptr);

    void SetImageHThumb(const QImage &AImage) { SetImage(siHThumb, AImage); }
    void SetImageHRuler(const QImage &AImage) { SetImage(siHRuler, AImage); }
    void SetImageVThumb(const QImage &AImage) { SetImage(siVThumb, AImage); }
    void SetImageVRuler(const QImage &AImage) { SetImage(siVRuler, AImage); }
    // Drawn scaled into the thumb rectangle in place of the thumb while the pointer is anywhere
    // over the widget.
    void SetImageHThumbOver(const QImage &AImage)
    {
        FImageHThumbOver = AImage;
        update();
    }
    // Stretched over the ruler from its start to the thumb centre; while null, that part is filled
    // with the palette highlight.
    void SetImageHRulerFill(const QImage &AImage)
    {
        FImageHRulerFill = AImage;
        update();
    }
    void SetImageVThumbOver(const QImage &AImage)
    {
        FImageVThumbOver = AImage;
        update();
    }
    void SetImageVRulerFill(const QImage &AImage)
    {
        FImageVRulerFill = AImage;
        update();
    }
    void SetImageHHeader(const QImage &AImage)
    {
        FImageHHeader = AImage;
        update();
    }
    void SetImageHHeaderAlpha(const QImage &AImage)
    {
        FImageHHeaderAlpha = AImage;
        update();
    }
    void SetImageHTail(const QImage &AImage)
    {
        FImageHTail = AImage;
        update();
    }
    void SetImageHTailAlpha(const QImage &AImage)
    {
        FImageHTailAlpha = AImage;
        update();
    }
    void SetImageVHeader(const QImage &AImage)
    {
        FImageVHeader = AImage;
        update();
    }
    void SetImageVHeaderAlpha(const QImage &AImage)
    {
        FImageVHeaderAlpha = AImage;
        update();
    }
    void SetImageVTail(const QImage &AImage)
    {
        FImageVTail = AImage;
        update();
    }
    void SetImageVTailAlpha(const QImage &AImage)
    {
        FImageVTailAlpha = AImage;
        update();
    }

    bool UseHeaderTail() const { return FisUseHeaderTail; }
    // The header and tail pictures are drawn only while this is true.
    void SetUseHeaderTail(bool AisUse)
    {
        FisUseHeaderTail = AisUse;
        update();
    }
    int CuttingHeaderMargin() const { return FnCuttingHeaderMargin; }
    // Moves the header this many pixels before the ruler's start; the tail margin moves the tail
    // past the ruler's end.
    void SetCuttingHeaderMargin(int AiMargin)
    {
        FnCuttingHeaderMargin = AiMargin;
        update();
    }
    int CuttingTailMargin() const { return FnCuttingTailMargin; }
    void SetCuttingTailMargin(int AiMargin)
    {
        FnCuttingTailMargin = AiMargin;
        update();
    }
    bool DrawThumbBack() const { return fDrawThumbBack; }
    // True paints the thumb first, so the ruler and ticks cover it; false paints it last, on top.
    void SetDrawThumbBack(bool AisBack)
    {
        fDrawThumbBack = AisBack;
        update();
    }
};
