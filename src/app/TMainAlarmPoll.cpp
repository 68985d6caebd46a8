#include "TMainAlarmPoll.h"

#include "NQMessageBox.h"
#include "TAlarm.h"
#include "TDateTime.h"
#include "TNQPlayerEngine.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>

TMainAlarmPoll::TMainAlarmPoll(TfrmMain *AMain) : QObject(AMain), FMain(AMain)
{
    FtmrCheckAlarm = new QTimer(this);
    FtmrCheckAlarm->setTimerType(Qt::PreciseTimer); // a coarse timer may be seconds late
    FtmrCheckAlarm->setSingleShot(true);
    connect(FtmrCheckAlarm, &QTimer::timeout, AMain, &TfrmMain::tmrCheckAlarmTimer);
}

void TMainAlarmPoll::pcStart()
{
    const QDateTime now = NQDateTime::currentDateTime();
    FdtAlarmChecked = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
    pcAdjustAlarmTimer();
}

void TMainAlarmPoll::pcAdjustAlarmTimer()
{
    // Aimed just past the start of the next minute; one wake-up a minute and no more.
    const QTime now = NQDateTime::currentDateTime().time();
    const int intoMinute = now.second() * 1000 + now.msec();
    FtmrCheckAlarm->start(60000 - intoMinute + 20);
}

void TMainAlarmPoll::pcCheckAlarm()
{
    const QDateTime clock = NQDateTime::currentDateTime();
    const QDateTime now(clock.date(), QTime(clock.time().hour(), clock.time().minute()));
    // Every minute since the last poll is looked at, so a late tick (a suspend, a clock set
    // forward, a busy machine) skips nothing; each due memo still rings once.
    if (FdtAlarmChecked.isValid() && now == FdtAlarmChecked)
        return; // this minute was looked at already
    // After the clock went back, only the current minute is looked at.
    QDateTime from =
        FdtAlarmChecked.isValid() && FdtAlarmChecked < now ? FdtAlarmChecked.addSecs(60) : now;
    from = std::max(from, now.addDays(-TfrmMain::kAlarmCatchUpDays));
    FdtAlarmChecked = now;
    FisPolling = true;
    FisSoundFailed = false;
    for (int i = 0; i < FMain->MemoCount(); ++i) {
        TMemoFormInfo *mfi = FMain->Memo(i);
        const TAlarm &alarm = mfi->mi->Alarm;
        if (alarm.nMode <= 0)
            continue;
        bool isDue = false;
        for (QDateTime minute = from; minute <= now && !isDue; minute = minute.addSecs(60))
            isDue = NQAlarmCheck::fcIsDue(alarm, minute);
        if (!isDue)
            continue;
        if (!mfi->frmMemo)
            FMain->pcShowMemoOf(mfi, true, false);
        if (mfi->frmMemo)
            mfi->frmMemo->ActionAlarm();
    }
    FisPolling = false;
    if (FisSoundFailed) // several alarms of one minute: one message
        pcShowSoundError();
}

void TMainAlarmPoll::pcShowSoundError()
{
    if (FisSoundErrorShown)
        return; // one box at a time, however many alarms ring meanwhile
    FisSoundErrorShown = true;
    FMain->MessageBoxNQ(
        QStringLiteral("알림소리 파일을 재생 할 수 없습니다."), QStringLiteral("알람 재생 에러"),
        NQMessageBox::MB_OK | NQMessageBox::MB_TOPMOST | NQMessageBox::MB_ICONERROR);
    FisSoundErrorShown = false;
}

void TMainAlarmPoll::pcPlayAlarmSound(const TAlarm &AAlarm)
{
    // A cleared "소리 사용" box means a silent alarm; a missing file is silent too.
    if (!AAlarm.isEnableSound || AAlarm.strSoundFile.isEmpty() ||
        !QFileInfo(AAlarm.strSoundFile).isFile())
        return;
    TNQPlayerEngine *engine = PlayerEngine();
    if (!engine)
        return;
    if (engine->IsBuilding()) {
        // An open still under way would only queue this one and answer "fine" at once; wait
        // for it, so that a file that cannot be played is reported.
        const TAlarm alarm = AAlarm;
        QTimer::singleShot(50, this, [this, alarm] { pcPlayAlarmSound(alarm); });
        return;
    }
    if (engine->OpenAndPlayMediaFile(AAlarm.strSoundFile) == 0)
        return;
    if (FisPolling)
        FisSoundFailed = true;
    else
        pcShowSoundError();
}

void TMainAlarmPoll::pcStopAlarmSound()
{
    if (TNQPlayerEngine *engine = PlayerEngine())
        engine->MediaStop();
}
