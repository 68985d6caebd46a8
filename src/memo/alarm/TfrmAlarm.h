#pragma once

#include "TAlarm.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;
class TGDSpinEdit;
class TLLCalendar;
class TNQClock;
class TNQPlayerEngine;
class TNQRadioGroup;

// "알림설정창": edits one memo's alarm. It holds no alarm of its own: fcExecute fills the
// controls from the memo's record and, on "확인", writes them back and has the record stored.
class TfrmAlarm : public QDialog
{
    Q_OBJECT

public:
    // Stores a confirmed alarm (the main form's pcSaveAlarm with the memo's list node).
    using TSaveAlarm = std::function<void(const TAlarm &)>;

    static constexpr int ciClientWidth = 718;
    static constexpr int ciClientHeight = 348;

    // AEngine plays the preview sound and may be null (no preview).
    explicit TfrmAlarm(TNQPlayerEngine *AEngine, QWidget *AParent = nullptr);
    ~TfrmAlarm() override;

    // The whole "알림설정...(&R)" command: fills a dialog without owner from alarm_ref, shows
    // it modally and on "확인" overwrites alarm_ref and calls ASaveAlarm with it. A record
    // without a date gets the current date and time at once, whatever the answer. alarm_ref
    // must outlive the call. True on "확인".
    static bool fcExecute(TAlarm &alarm_ref, TNQPlayerEngine *AEngine,
                          const TSaveAlarm &ASaveAlarm);

    // The filling steps of fcExecute (the record may get its first date) and the read-back.
    void pcFill(TAlarm &alarm_ref);
    void pcStoreTo(TAlarm &alarm_ref);

    void pcEnableAlarmControls(bool AisOn);
    void pcEnableSoundControls(bool AisOn);
    void pcDisplayAlarm();
    QString fcGetAlarmTime();

    // Controls, for the memo's tests and screenshots.
    TNQRadioGroup *grpAlarmType = nullptr;
    TNQRadioGroup *grpAlarmDisplayType = nullptr;
    TLLCalendar *dt = nullptr;
    TNQClock *NQClock = nullptr;
    QLabel *imgAlarm = nullptr;
    QLabel *imgBack = nullptr;
    QLabel *lblAP = nullptr;
    QLabel *lblHour = nullptr;
    QLabel *lblMinute = nullptr;
    TGDSpinEdit *gdsHour = nullptr;
    TGDSpinEdit *gdsMinute = nullptr;
    QCheckBox *chkUseAlarmSound = nullptr;
    QGroupBox *grpSound = nullptr;
    QLabel *lblSound = nullptr;
    QLineEdit *edtSound = nullptr;
    QPushButton *btnSound = nullptr;
    QPushButton *btnSoundPlay = nullptr;
    QPushButton *btnSoundStop = nullptr;
    QLabel *lblSoundVolumn = nullptr;
    TGDSpinEdit *edtSoundVolumn = nullptr;
    QLabel *lblAlarm = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QTimer *tmrAlarm = nullptr;

    // The shared open dialog while "..." shows it, else null.
    QFileDialog *od() const { return FOpenDialog; }

public slots:
    void done(int AResult) override;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;

private:
    void pcCreateControls();
    QWidget *fcCreateClientArea(QWidget *AParent);
    QWidget *fcCreateTimeGroup(QWidget *AParent);
    QWidget *fcCreateSoundGroup(QWidget *AParent);
    QWidget *fcCreateBottomStrip(QWidget *AParent);
    void pcConnectControls();

    bool fcHasAlarmMode() const;
    void grpAlarmTypeClick();
    void chkUseAlarmSoundClick();
    void gdsTimeChange(int ATag);
    void tmrAlarmTimer();
    void btnSoundClick();
    void btnSoundPlayClick();
    void btnSoundStopClick();
    void edtSoundVolumnChange();

    QPointer<TNQPlayerEngine> FEngine;
    QFileDialog *FOpenDialog = nullptr;
    QWidget *FCalendarVeil = nullptr;
    bool FisReadingVolume = false;
};
