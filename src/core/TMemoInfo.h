#pragma once

#include "TAlarm.h"

#include <QDomElement>

class QMenu;

// A memo's data apart from its window.
class TMemoInfo
{
public:
    TAlarm Alarm;
    QMenu *tbxCaption = nullptr; // the memo's tray submenu, owned by the memo list menu
    QDomElement XMLMemo;         // live reference into the list document
};
