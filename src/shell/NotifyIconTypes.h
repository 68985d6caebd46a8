#pragma once

#include <QIcon>
#include <QString>
#include <QUuid>
#include <QtGlobal>

// Which parts of a notify-icon record a shell call carries. Bit n of a set is 2^n.
enum TNotifyIconFlag : quint8
{
    nifMessage = 0x01,
    nifIcon = 0x02,
    nifTip = 0x04,
    nifState = 0x08,
    nifInfo = 0x10,
    nifGUID = 0x20,
};
using TNotifyIconFlags = quint8;

enum TNotifyIconStateFlag : quint8
{
    nisHidden = 0x01,
    nisSharedIcon = 0x02,
};
using TNotifyIconState = quint8;

enum TBalloonIconType : quint8
{
    biNone = 0,
    biInfo = 1,
    biWarning = 2,
    biError = 3,
    biUser = 4,
};

// Mouse buttons as a set (for DblClicks and the buttons held on the icon).
enum TMouseButtonFlag : quint8
{
    mbLeft = 0x01,
    mbRight = 0x02,
    mbMiddle = 0x04,
};
using TMouseButtons = quint8;

enum TShiftStateFlag : quint8
{
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
using TShiftState = quint8;

// The shell calls, numbered as the shell numbers them.
enum TNotifyIconAction : quint8
{
    NIM_ADD = 0,
    NIM_MODIFY = 1,
    NIM_DELETE = 2,
    NIM_SETFOCUS = 3,
    NIM_SETVERSION = 4,
};

// Event codes carried by the callback message.
namespace NotifyIconCode {
constexpr quint32 WM_CONTEXTMENU = 123;
constexpr quint32 WM_MOUSEMOVE = 512;
constexpr quint32 WM_LBUTTONDOWN = 513;
constexpr quint32 WM_LBUTTONUP = 514;
constexpr quint32 WM_LBUTTONDBLCLK = 515;
constexpr quint32 WM_RBUTTONDOWN = 516;
constexpr quint32 WM_RBUTTONUP = 517;
constexpr quint32 WM_RBUTTONDBLCLK = 518;
constexpr quint32 WM_MBUTTONDOWN = 519;
constexpr quint32 WM_MBUTTONUP = 520;
constexpr quint32 WM_MBUTTONDBLCLK = 521;
constexpr quint32 WM_MOUSELAST = 526;
constexpr quint32 WM_USER = 1024;
constexpr quint32 NIN_SELECT = 1024;
constexpr quint32 NIN_KEYSELECT = 1025;
constexpr quint32 NIN_BALLOONSHOW = 1026;
constexpr quint32 NIN_BALLOONHIDE = 1027;
constexpr quint32 NIN_BALLOONTIMEOUT = 1028;
constexpr quint32 NIN_BALLOONUSERCLICK = 1029;
} // namespace NotifyIconCode

constexpr quint32 NIIF_NOSOUND = 16;
constexpr quint32 NOTIFYICON_VERSION = 3;
constexpr quint32 cShellVersion5 = 5 << 16;
constexpr quint32 cShellVersion6 = 6 << 16;

// One notify-icon record as handed to the shell. Texts are already cut to their fields;
// unused fields keep their defaults.
struct TNotifyIconData
{
    quint32 cbSize = 0;
    quint32 uID = 0;
    TNotifyIconFlags uFlags = 0;
    quint32 uCallbackMessage = 0;
    QIcon hIcon;
    QString szTip;
    TNotifyIconState dwState = 0;
    TNotifyIconState dwStateMask = 0;
    QString szInfo;
    quint32 uTimeoutOrVersion = 0;
    QString szInfoTitle;
    quint32 dwInfoFlags = 0;
    QUuid guidItem;
};
