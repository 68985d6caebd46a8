#pragma once

#include <QObject>
#include <QSize>

class QColor;
class TNQBlinkLabel;
class TNQFramePanel;
class TfrmMemo;

// A memo's title bar, above the text ("캡션 보이기(&T)") or floating over its top edge, and
// the roll-up of the memo into a small tab that shows the title alone (a double-click on it).
class TMemoTitleBar : public QObject
{
    Q_OBJECT
public:
    explicit TMemoTitleBar(TfrmMemo *AMemo);

    // The bar with its title label, hidden until placed; a child of the background panel.
    static TNQFramePanel *fcCreateBar(TNQFramePanel *ApnlBack, const QColor &AGradientStop,
                                      TNQBlinkLabel *&AlblMove_ref);

    // Puts the bar where the option wants it.
    void pcApply();
    // The window's size changed.
    void pcResized();
    // Shows the bar where it belongs, floating or docked (an alarm shows a floating one).
    void pcShowBar();

    bool IsMiniMode() const { return FisMiniMode; }
    void SetMiniMode(bool AValue);
    // The size the list keeps: the unrolled one while rolled up.
    QSize fcStoredSize() const;
    // The unrolled size, as stored (the window takes it when unrolled).
    void SetRestoredSize(const QSize &ASize) { FRestoredSize = ASize; }

private:
    void pcPlaceFloating();
    void pcRollUp(bool AisBarVisible);
    void pcUnroll(bool AisBarVisible);

    TfrmMemo *FMemo;
    bool FisMiniMode = false;
    QSize FRestoredSize{0, 0};
};
