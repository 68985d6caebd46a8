/*
 * Holds the balloon settings of one TNotifyIcon. Each setter returns at once when the value does
 * not change, and otherwise calls Changed, whose flag says whether the balloon should show now.
 * Only Changed(true), and only with a control, reaches the icon as UpdateIcon(nifInfo).
 */
#include "TInfoBalloon.h"

#include "TNotifyIcon.h"

#include <algorithm>

TInfoBalloon::TInfoBalloon(TNotifyIcon *AControl) : FControl(AControl) {}

void TInfoBalloon::SetIcon(TBalloonIconType AValue)
{
    if (AValue == FIcon)
        return;
    FIcon = AValue;
    Changed(false);
}

void TInfoBalloon::SetSound(bool AValue)
{
    if (AValue == FSound)
        return;
    FSound = AValue;
    Changed(false);
}

void TInfoBalloon::SetText(const QString &AValue)
{
    if (AValue == FText)
        return;
    FText = AValue;
    Changed(true);
}

void TInfoBalloon::SetTimeout(quint8 AValue)
{
    // Clamped before the compare: 5 becomes 10 and 40 becomes 30, and a value that clamps to the
    // current one changes nothing.
    AValue = std::clamp(AValue, cMinTimeout, cMaxTimeout);
    if (AValue == FTimeout)
        return;
    FTimeout = AValue;
    Changed(false);
}

void TInfoBalloon::SetTitle(const QString &AValue)
{
    if (AValue == FTitle)
        return;
    FTitle = AValue;
    Changed(false);
}

void TInfoBalloon::SetTo(const QString &AText, const QString &ATitle, TBalloonIconType AIcon)
{
    // No compare here: SetTo always shows the balloon, even with the same values.
    FText = AText;
    FTitle = ATitle;
    FIcon = AIcon;
    Changed(true);
}

void TInfoBalloon::Assign(const TInfoBalloon &ASource)
{
    ASource.AssignTo(*this);
}

void TInfoBalloon::AssignTo(TInfoBalloon &ADest) const
{
    ADest.FText = FText;
    ADest.FTimeout = FTimeout;
    ADest.FTitle = FTitle;
    ADest.FIcon = FIcon;
    ADest.FSound = FSound;
    // Copies all five settings and always shows the destination's balloon.
    ADest.Changed(true);
}

void TInfoBalloon::Changed(bool AShow)
{
    // Without a control nothing happens.
    if (FControl && AShow)
        FControl->UpdateIcon(nifInfo);
}
