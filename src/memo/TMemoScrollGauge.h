#pragma once

#include <QObject>

class QWidget;
class TNQFramePanel;
class TNQRichEdit;
class TNQScrollGauge;

// The slim gauge beside a memo's text in place of a scroll bar: it follows the editor's
// scrolling and size, and scrolls the editor when dragged.
class TMemoScrollGauge : public QObject
{
    Q_OBJECT
public:
    TMemoScrollGauge(QWidget *AWindow, TNQRichEdit *Arve, TNQFramePanel *ApnlBack,
                     TNQScrollGauge *AgbV);

    // The "세로 스크롤바" option: the gauge shown, and room for it beside the text.
    void pcSetVisible(bool AValue);
    void pcPlace();
    void pcRefresh();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QWidget *FWindow;
    TNQRichEdit *Frve;
    QWidget *FrveViewport; // kept apart: it outlives the editor's own destructor body
    TNQFramePanel *FpnlBack;
    TNQScrollGauge *FgbV;
    bool isScroll = false; // the gauge is being set from the editor: not an order to scroll
};
