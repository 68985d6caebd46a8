#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QTimer;
class QWidget;
class TMagneticForm;

// The pointer loop that moves or sizes a magnetic window: it takes the pointer and the
// keyboard, proposes each new rectangle to the snapping rules and applies what they return.
// It ends when the left button is released, on Escape (back to where it started), and when
// the grab is gone: the window hidden, another grab taken, or the button found up.
class TMagneticDrag : public QObject
{
    Q_OBJECT
public:
    TMagneticDrag(TMagneticForm *AMagnetic, QWidget *AForm);

    bool pcStart(QWidget *AGrabber, int AnHitCode, const QPoint &APressPos);
    bool IsActive() const { return !FGrabber.isNull(); }
    // Ends a running drag where the window stands now.
    void pcStop();
    // Proposed rectangles applied during the last drag (for tests and the benchmark).
    int StepCount() const { return FnSteps; }

signals:
    void started();
    // AisAccepted is false when Escape put the window back.
    void finished(bool AisAccepted);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void pcFollow(const QPoint &APos);
    void pcEnd(bool AisAccepted);
    void tmrWatchTimer();
    bool fcIsButtonDown() const;

    TMagneticForm *FMagnetic;
    QWidget *FForm;
    QPointer<QWidget> FGrabber;
    int FnHitCode = 0;
    QRect FrcStart;
    QRect FrcCurrent;
    QPoint FptPress;
    QPoint FptLast;
    int FnSteps = 0;
    QTimer *FtmrWatch;
};
