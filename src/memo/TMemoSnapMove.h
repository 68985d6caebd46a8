#pragma once

#include <QObject>
#include <QPoint>

class QWidget;
class TMagneticForm;

// A memo's snapping: its magnetic component `mf` with the memo's settings, and the move that
// a drag of the title bar (or Ctrl+Alt on the text) starts while "자석 기능 사용(&M)" is on.
// With snapping off the window manager moves the memo, as before.
class TMemoSnapMove : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMargin = 10;

    explicit TMemoSnapMove(QWidget *AWindow);

    TMagneticForm *mf() const { return Fmf; }
    // Starts the memo's own move for a press at APressGlobal on AControl, the grab point and
    // the work area recorded first. False while snapping is off: the caller moves it then.
    bool pcStartMove(QWidget *AControl, const QPoint &APressGlobal);

private:
    QWidget *FWindow;
    TMagneticForm *Fmf;
};
