#pragma once

#include <QObject>
#include <QPoint>

class TfrmMemo;
class QWidget;

// The borderless memo's edges: over a zone along them the pointer shows the resize shape and
// a press hands the resize to the window manager. Ctrl+Alt with a press in the text moves
// the memo instead of starting a selection.
class TMemoResizeZones : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBorderZone = 5;

    // Watches the memo's editor and background panel.
    explicit TMemoResizeZones(TfrmMemo *AMemo);

    // Resize zone 1..8 (corners and edges, clockwise from the top left) or 0, for a point on
    // a control of a window with this client size; ATitleHeight when a title bar sits above.
    static int fcBorderZone(const QPoint &APos, const QSize &AClientSize, int AnTitleHeight);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    int fcGetBorderZone(const QPoint &APos, bool AisEditor) const;
    void pcBorderMouseMove(QWidget *ATarget, const QPoint &APos, bool AisEditor);
    bool pcBorderMouseDown(const QPoint &APos, Qt::KeyboardModifiers AModifiers, bool AisEditor);

    TfrmMemo *FMemo;
    QWidget *Frve;
    // Kept apart: while the editor is destroyed its viewport still sends events, and asking
    // the half-destroyed editor for it is undefined behaviour.
    QWidget *FrveViewport;
    QWidget *FpnlBack;
};
