#pragma once

#include "TAlarm.h"
#include "TNQValueList.h"

#include <QDomElement>
#include <QString>

class TrvActionsResource;

// What a memo window asks of the main controller.
class IMemoHost
{
public:
    virtual ~IMemoHost() = default;
    virtual void pcSaveXML() = 0;
    // A memo's content file could not be written (AMessage says why), or could again. The
    // user hears of a failing disk once, not from every memo and every retry.
    virtual void pcContentSaveFailed(const void *AMemo, const QString &AMessage) = 0;
    virtual void pcContentSaved(const void *AMemo) = 0;
    // The sound of a ringing alarm, and its end.
    virtual void pcPlayAlarmSound(const TAlarm &AAlarm) = 0;
    virtual void pcStopAlarmSound() = 0;
    // Writes a memo's alarm record into its element and the list file.
    virtual void pcSaveAlarm(const TAlarm &Aalarm_ref, QDomElement AxmlNode) = 0;
    virtual TNQValueList &fcGetAttribute(const QDomElement &AxmlNode,
                                         TNQValueList &AlstAttribute_ref) = 0;
    virtual void pcSetDefaultMemo(QDomElement AxmlMemo, const QString &AstrFileName) = 0;
    virtual void pcNewMemo() = 0;
    // A new memo holding the given content (in the content file's format), shown and saved.
    virtual void pcNewMemoFrom(const QByteArray &AContent) = 0;
    // The editing commands all memos share (created before any memo window).
    virtual TrvActionsResource *fcActions() { return nullptr; }
    virtual void SetMinimumSizeMemory() = 0;
    virtual bool fcGetAutoHide() = 0;
    virtual void pcSetAutoHide(bool AisAutoHide) = 0;
    // The registry's delete command for the memo of the given tray item (question included).
    virtual void pcDeleteMemoOf(class TTBXNQCustomItem *AItem) = 0;
    // A window closed itself: its tray entry takes the hidden look and forgets the window.
    virtual void pcMemoWindowClosed(class TTBXNQCustomItem *AVisibleItem) = 0;
};
