#pragma once

#include "TMargin.h"
#include "TResize.h"

#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>

class QWidget;
class TMagneticDrag;

// Makes a window magnetic: while it is dragged, an edge that comes near an edge of the primary
// screen's work area jumps flush to it and stays there until the pointer has pulled clearly
// away. It can also make the borders of a frameless window sizing zones, let the whole client
// area drag the window, and keep an aspect ratio while the window is sized from a corner.
// The rules work on plain rectangles (testable without a window); the window's own moves and
// sizes run through a pointer loop of ours, since the window manager's loops report no
// intermediate positions on X11.
class TMagneticForm : public QObject
{
    Q_OBJECT
public:
    // Hit-test results, with the numbers Windows gives them, so a Windows build can pass them on.
    enum THitCode
    {
        HTNOWHERE = 0,
        HTCLIENT = 1,
        HTCAPTION = 2,
        HTLEFT = 10,
        HTRIGHT = 11,
        HTTOP = 12,
        HTTOPLEFT = 13,
        HTTOPRIGHT = 14,
        HTBOTTOM = 15,
        HTBOTTOMLEFT = 16,
        HTBOTTOMRIGHT = 17
    };
    // The edge or corner being dragged while sizing.
    enum TSizingEdge
    {
        WMSZ_LEFT = 1,
        WMSZ_RIGHT = 2,
        WMSZ_TOP = 3,
        WMSZ_TOPLEFT = 4,
        WMSZ_TOPRIGHT = 5,
        WMSZ_BOTTOM = 6,
        WMSZ_BOTTOMLEFT = 7,
        WMSZ_BOTTOMRIGHT = 8
    };
    // Called with each snapped rectangle before it is applied; it may change it.
    using TOnMovingEvent = std::function<void(QObject *Sender, QRect &rect)>;

    // AOwner is the window to make magnetic; without one only the rules are available.
    explicit TMagneticForm(QWidget *AOwner);
    ~TMagneticForm() override;

    TMargin &Margin() { return fMargin; }
    const TMargin &Margin() const { return fMargin; }
    bool AlwaysOnScreen() const { return fAlwaysOnScreen; }
    void SetAlwaysOnScreen(bool AValue) { fAlwaysOnScreen = AValue; }
    bool AlwaysMoveable() const { return fAlwaysMoveable; }
    void SetAlwaysMoveable(bool AValue) { fAlwaysMoveable = AValue; }
    TResize &Resize() { return fResize; }
    const TResize &Resize() const { return fResize; }
    TOnMovingEvent OnMoving() const { return fOnMovingEvent; }
    void SetOnMoving(TOnMovingEvent AEvent) { fOnMovingEvent = std::move(AEvent); }
    bool Enable() const { return fEnable; }
    void SetEnable(bool AValue);

    // Pointer position relative to the window's top-left corner when the drag began.
    QPoint StartPos;
    // The primary screen's work area when the drag began, in screen coordinates.
    QRect WorkArea;

    // The hit code of a client point of a window of the given client size, starting from the
    // code the window gives by itself.
    int fcHitTest(const QPoint &AClientPos, const QSize &AClientSize, int AnResult) const;
    // The owner's hit test at a screen point; while enabled it also refreshes StartPos and
    // WorkArea, as every hit test of the window does.
    int fcFormHitTest(const QPoint &AScreenPos, int AnResult = HTCLIENT);
    // Keeps the aspect ratio of a proposed window rectangle sized from a corner.
    void pcSizing(int AnEdge, QRect &ARect) const;
    // Snaps a proposed window rectangle of a move; ACursor is the pointer position.
    void pcMoving(QRect &ARect, const QPoint &ACursor) const;

    // Moves (HTCAPTION) or sizes (a border code) the owner with the pointer until the left
    // button is released, Escape is pressed (back to the start) or the pointer grab is lost.
    // APressPos is where the button went down; AGrabber (a visible control of the owner)
    // takes the pointer for the duration.
    bool pcStartDrag(QWidget *AGrabber, int AnHitCode, const QPoint &APressPos);
    bool IsDragging() const;
    TMagneticDrag *Drag() const { return FDrag; }

    // The primary screen's available area: the desktop without panels that reserve space.
    static QRect fcPrimaryWorkArea();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    TMargin fMargin;
    TOnMovingEvent fOnMovingEvent;
    bool fAlwaysOnScreen = false; // kept for hosts; nothing reads it
    bool fAlwaysMoveable = false;
    QWidget *fForm;
    TResize fResize;
    bool fEnable = false;
    bool FisCursorSet = false;
    TMagneticDrag *FDrag = nullptr;
};
