#pragma once

#include "NotifyIconTypes.h"

#include <QString>

class TNotifyIcon;

// Settings of the balloon tip the icon can show. A new text (or SetTo) shows the balloon at
// once; the other settings wait for the next showing.
class TInfoBalloon
{
public:
    static constexpr quint8 cMinTimeout = 10;
    static constexpr quint8 cMaxTimeout = 30;

    explicit TInfoBalloon(TNotifyIcon *AControl);
    virtual ~TInfoBalloon() = default;
    TInfoBalloon(const TInfoBalloon &) = delete;
    TInfoBalloon &operator=(const TInfoBalloon &) = delete;

    TBalloonIconType Icon() const { return FIcon; }
    void SetIcon(TBalloonIconType AValue);
    bool Sound() const { return FSound; }
    void SetSound(bool AValue);
    const QString &Text() const { return FText; }
    void SetText(const QString &AValue);
    quint8 Timeout() const { return FTimeout; }
    void SetTimeout(quint8 AValue);
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &AValue);

    void SetTo(const QString &AText, const QString &ATitle, TBalloonIconType AIcon);
    void Assign(const TInfoBalloon &ASource);

protected:
    virtual void AssignTo(TInfoBalloon &ADest) const;
    virtual void Changed(bool AShow);

private:
    TNotifyIcon *FControl;
    QString FText;
    quint8 FTimeout = 20;
    QString FTitle;
    TBalloonIconType FIcon = biNone;
    bool FSound = true;
};
