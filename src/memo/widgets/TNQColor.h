#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// Colours as the memo list stores them (TColor): 0x00BBGGRR for plain colours, and
// 0xFF0000nn for the system colour with index nn, resolved when drawn.
class TNQColor
{
public:
    static constexpr qint32 clBlack = 0x000000;
    static constexpr qint32 clWhite = 0xFFFFFF;
    static constexpr qint32 clWindow = qint32(0xFF000005);
    static constexpr qint32 clWindowText = qint32(0xFF000008);
    static constexpr qint32 clBtnFace = qint32(0xFF00000F);
    static constexpr qint32 clHighlight = qint32(0xFF00000D);
    // The memo's colour when nothing else is set: red 212, green 255, blue 0.
    static constexpr qint32 clMemoDefault = 0x0000FFD4;

    static bool fcIsSystemColor(qint32 AColor) { return (quint32(AColor) >> 24) == 0xFF; }

    // System colours come from the application's palette (or the one given).
    static QColor fcToQColor(qint32 AColor);
    static QColor fcToQColor(qint32 AColor, const QPalette &APalette);
    // Alpha is dropped; a colour is always stored as a plain colour.
    static qint32 fcToTColor(const QColor &AColor);

    // Where a system colour index (COLOR_WINDOW = 5 and so on) is found in a QPalette.
    static QPalette::ColorGroup fcSystemGroup(int AnIndex);
    static QPalette::ColorRole fcSystemRole(int AnIndex);
};
