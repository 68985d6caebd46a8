#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QTimer;

// A transparent caption that can blink: while blinking, its text alternates between its
// own colour and the blink colour. The timer runs only while blinking.
class TNQBlinkLabel : public QWidget
{
    Q_OBJECT
public:
    // tsRaised: the text has a one-pixel shadow below and right of it.
    enum TTextStyle
    {
        tsNone,
        tsRaised
    };
    static constexpr int nDefaultBlinkInterval = 500;

    explicit TNQBlinkLabel(QWidget *AParent = nullptr);

    QString Caption() const { return FstrCaption; }
    void SetCaption(const QString &AValue);
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment AValue);
    TTextStyle TextStyle() const { return FTextStyle; }
    void SetTextStyle(TTextStyle AValue);
    QColor ShadowColor() const { return FcolShadow; }
    void SetShadowColor(const QColor &AValue);
    // The text's own colour; invalid = the palette's window text colour.
    QColor TextColor() const { return FcolText; }
    void SetTextColor(const QColor &AValue);

    QColor BlinkColor() const { return FcolBlink; }
    void SetBlinkColor(const QColor &AValue);
    int BlinkInterval() const { return FnBlinkInterval; }
    void SetBlinkInterval(int AnMilliseconds);
    bool Blinking() const { return FisBlinking; }
    // Starting shows the blink colour first; stopping shows the text's own colour again.
    void SetBlinking(bool AValue);

    // For tests and painting: whether the blink colour is showing now.
    bool fcIsBlinkPhase() const { return FisBlinkPhase; }
    bool fcIsTimerRunning() const;
    QColor fcCurrentTextColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;

private:
    void pcBlinkTick();

    QString FstrCaption;
    Qt::Alignment FAlignment = Qt::AlignCenter;
    TTextStyle FTextStyle = tsNone;
    QColor FcolShadow = Qt::white;
    QColor FcolText;
    QColor FcolBlink = Qt::white;
    int FnBlinkInterval = nDefaultBlinkInterval;
    bool FisBlinking = false;
    bool FisBlinkPhase = false;
    QTimer *FtmrBlink;
};
