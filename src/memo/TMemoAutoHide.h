#pragma once

#include <QObject>

class IMemoHost;
class QAction;
class QTimer;
class QWidget;

// Auto-hide of a memo: while "자동 숨기기(&E)" is checked, a pointer moving over the memo hides
// it, so the user can work with what lies beneath; tmrVisible brings it back once the pointer
// has left its area. Moving over it with Ctrl held keeps it shown.
class TMemoAutoHide : public QObject
{
    Q_OBJECT
public:
    static constexpr int kVisibleInterval = 100;

    TMemoAutoHide(QWidget *AWindow, IMemoHost *AHost, QAction *AmnuAutoHide);

    // Pointer moves over this control run the rule.
    void pcWatch(QWidget *AControl);
    void pcAutoHideCheck(Qt::KeyboardModifiers AModifiers, Qt::MouseButtons AButtons);
    // Hidden, waiting for the pointer to leave.
    bool IsWaiting() const;
    QTimer *tmrVisible() const { return FtmrVisible; }
    // One tick of tmrVisible: back once the pointer is off the memo's place.
    void tmrVisibleTimer();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void mnuAutoHideClick(bool AisChecked);
    void pcShowAgain();

    QWidget *FWindow;
    IMemoHost *FMain;
    QAction *FmnuAutoHide;
    QTimer *FtmrVisible;
};
