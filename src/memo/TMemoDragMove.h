#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

// Moves a memo by dragging a control of it. The window manager's move starts only once the
// pointer has really moved with the button held: started at the press, it would grab the
// pointer and swallow the second click of a double-click (roll-up) or a plain click.
class TMemoDragMove : public QObject
{
    Q_OBJECT
public:
    explicit TMemoDragMove(QWidget *AWindow);

    // Presses of the left button on this control arm the move.
    void pcWatch(QWidget *AControl);
    // Arms the move from a press the window handled itself (Ctrl+Alt on the text).
    void pcArm(QWidget *AControl, const QPoint &AGlobalPos);
    // The press went to something else (a resize): its release will not come here.
    void pcDisarm() { FisArmed = false; }
    bool IsArmed() const { return FisArmed; }
    // A move of the program's own, tried first once the pointer has moved (snapping); it
    // returns false to leave the move to the window manager.
    using TOwnMove = std::function<bool(QWidget *AControl, const QPoint &APressGlobal)>;
    void SetOwnMove(TOwnMove AStart) { FOwnMove = std::move(AStart); }
    // How many moves were handed to the window manager (for tests).
    int MoveCount() const { return FnMoveCount; }

signals:
    void moveStarted();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QWidget *FWindow;
    QObject *FArmedControl = nullptr;
    QPoint FptPress;
    bool FisArmed = false;
    int FnMoveCount = 0;
    TOwnMove FOwnMove;
};
