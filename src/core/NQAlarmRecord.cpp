/*
 * Turns a TAlarm into the attributes of the memo element's AlarmInfo child and back, taking the
 * names from NQListNames. Every write goes through NQXmlUtil::pcSetAttribute, so other spellings
 * of a name are dropped and the values are filtered to XML-safe text.
 */
#include "NQAlarmRecord.h"

#include "NQListNames.h"
#include "NQStringUtil.h"
#include "NQXmlUtil.h"
#include "TNQValueList.h"

namespace NQAlarmRecord {

using namespace NQListNames::AlarmInfo;

void pcWrite(const TAlarm &AAlarm, QDomElement AxmlMemo)
{
    QDomElement info = AxmlMemo.firstChildElement(kTag);
    // Only the first AlarmInfo child is used, here and in pcRead; any later one is neither written
    // nor read.
    if (info.isNull())
        info = AxmlMemo.appendChild(AxmlMemo.ownerDocument().createElement(kTag)).toElement();
    NQXmlUtil::pcSetAttribute(info, kAlarmMode, AAlarm.nMode);
    NQXmlUtil::pcSetAttribute(info, kAlarmDateTime, NQAlarmText::fcDateTimeToStr(AAlarm.dt));
    NQXmlUtil::pcSetAttribute(info, kAlarmDisplayType, AAlarm.nDisplayType);
    NQXmlUtil::pcSetAttribute(info, kSoundEnable, fcBoolToStr(AAlarm.isEnableSound));
    NQXmlUtil::pcSetAttribute(info, kSoundFile, AAlarm.strSoundFile);
}

void pcRead(const QDomElement &AxmlMemo, TAlarm &AAlarm_ref)
{
    const QDomElement info = AxmlMemo.firstChildElement(kTag);
    if (info.isNull())
        return;
    const TNQValueList values = NQXmlUtil::fcAttributes(info);
    AAlarm_ref.nMode = values.Integer(kAlarmMode, 0);
    if (!NQAlarmText::fcStrToDateTime(values.Values(kAlarmDateTime), AAlarm_ref.dt))
        AAlarm_ref.nMode = 0;
    AAlarm_ref.isEnableSound = values.Boolean(kSoundEnable);
    // Absent attributes give mode 0 and display type 1.
    AAlarm_ref.nDisplayType = values.Integer(kAlarmDisplayType, 1);
    AAlarm_ref.strSoundFile = values.Values(kSoundFile);
}

} // namespace NQAlarmRecord
