#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QTimer;
class QWidget;
class TNQBlinkLabel;

// The signal of a ringing alarm on one memo window: the window blinks (hidden and shown in
// turn) or shakes, or stays as it is, and its title blinks, until the user presses a mouse
// button on the memo.
class TMemoAlarmSignal : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBlinkInterval = 1000;
    static constexpr int kShakeInterval = 30;
    enum TDisplayType
    {
        dtBlink = 0,
        dtShake = 1,
        dtTitleOnly = 2
    };

    TMemoAlarmSignal(QWidget *AWindow, TNQBlinkLabel *AlblMove);

    bool IsSignalling() const;
    int DisplayType() const { return FnDisplayType; }
    // Starts the signal of the given display type; does nothing while already signalling.
    void pcStart(int AnDisplayType);
    // Ends it: the window is shown where it was before the first shake.
    void pcStop();

    QTimer *tmrAlarmAction() const { return FtmrAlarmAction; }

    // Puts an open modal dialog of the program back above the ringing window: the window sits
    // in the stay-on-top band, and would otherwise cover the dialog's buttons while it cannot
    // be clicked itself.
    static void pcYieldToModal();

private:
    void tmrAlarmActionTimer();

    QWidget *FWindow;
    TNQBlinkLabel *FlblMove;
    QTimer *FtmrAlarmAction;
    int FnDisplayType = dtBlink;
    int FnShakeSign = 2;
    QPoint FptBeforeShake;
    QPointer<QWidget> FYieldedTo; // the modal dialog last put above the window
};
