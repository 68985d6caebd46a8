#pragma once

#include <QObject>

class QAction;
class QComboBox;
class QSpinBox;
class QTextEdit;
class QTimer;

// Auto-scroll of a memo: tmrAutoScroll moves the text by the step of "스크롤 범위" every
// "스크롤 빠르기" milliseconds, in the way "자동 스크롤 모드" says: once down, down again and
// again, or up and down.
class TMemoAutoScroll : public QObject
{
    Q_OBJECT
public:
    enum TMode
    {
        amTopDown = 0,       // "위에서 아래로": stops at the end
        amTopDownRepeat = 1, // "위에서 아래로 반복": starts again from the top
        amUpAndDown = 2      // "위아래 반복": turns at both ends
    };

    TMemoAutoScroll(QObject *AParent, QTextEdit *AEditor, QAction *AmnuUseAutoScroll,
                    QSpinBox *AedtAutoScrollTimer, QSpinBox *AedtAutoScollRange,
                    QComboBox *AcboAutoScollMode);

    // Starts or stops the timer; an interval of 0 keeps it stopped.
    void SetAutoScroll(bool AisAccept);
    bool IsRunning() const;
    QTimer *tmrAutoScroll() const { return FtmrAutoScroll; }
    // One tick of the timer.
    void tmrAutoScrollTimer();

signals:
    // The user changed a value of the auto-scroll menu.
    void optionChanged();

private:
    void edtAutoScrollTimerChange(int AnValue);
    void cboAutoScollModeChange(int AnIndex);
    void pcScroll();

    QTextEdit *Frve;
    QAction *FmnuUseAutoScroll;
    QSpinBox *FedtAutoScrollTimer;
    QSpinBox *FedtAutoScollRange;
    QComboBox *FcboAutoScollMode;
    QTimer *FtmrAutoScroll;
    bool FisAccepted = false;
};
