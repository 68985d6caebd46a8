#pragma once

#include <QDateTime>
#include <QObject>

class QTimer;
class TfrmMain;
struct TAlarm;

// The main form's alarm poll: one tick at the start of every minute looks at every memo's
// alarm, shows and signals the due ones, and plays their sounds through the player engine.
class TMainAlarmPoll : public QObject
{
    Q_OBJECT
public:
    explicit TMainAlarmPoll(TfrmMain *AMain);

    QTimer *tmrCheckAlarm() const { return FtmrCheckAlarm; }
    // Minutes before the program started are not looked at: the first poll is the next one.
    void pcStart();
    void pcAdjustAlarmTimer();
    void pcCheckAlarm();
    void pcPlayAlarmSound(const TAlarm &AAlarm);
    void pcStopAlarmSound();
    void pcShowSoundError();

private:
    TfrmMain *FMain;
    QTimer *FtmrCheckAlarm = nullptr;
    QDateTime FdtAlarmChecked; // the last minute whose alarms were looked at
    bool FisSoundErrorShown = false;
    bool FisPolling = false;
    bool FisSoundFailed = false;
};
