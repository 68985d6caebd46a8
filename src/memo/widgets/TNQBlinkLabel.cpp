/*
 * Paints a one-line caption over a transparent background, optionally with a shadow, and can make
 * it blink. FisBlinkPhase decides the colour used for painting. SetBlinking sets the phase and
 * starts or stops the timer, and each timeout flips the phase and repaints.
 */
#include "TNQBlinkLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

TNQBlinkLabel::TNQBlinkLabel(QWidget *AParent) : QWidget(AParent), FtmrBlink(new QTimer(this))
{
    FtmrBlink->setInterval(FnBlinkInterval);
    connect(FtmrBlink, &QTimer::timeout, this, &TNQBlinkLabel::pcBlinkTick);
    // Nothing is filled behind the text, so the parent shows through.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void TNQBlinkLabel::SetCaption(const QString &AValue)
{
    if (FstrCaption == AValue)
        return;
    FstrCaption = AValue;
    // The size hint depends on the caption's width, so the layout is asked to query it again.
    updateGeometry();
    update();
}

void TNQBlinkLabel::SetAlignment(Qt::Alignment AValue)
{
    FAlignment = AValue;
    update();
}

void TNQBlinkLabel::SetTextStyle(TTextStyle AValue)
{
    FTextStyle = AValue;
    update();
}

void TNQBlinkLabel::SetShadowColor(const QColor &AValue)
{
    FcolShadow = AValue;
    update();
}

void TNQBlinkLabel::SetTextColor(const QColor &AValue)
{
    FcolText = AValue;
    update();
}

void TNQBlinkLabel::SetBlinkColor(const QColor &AValue)
{
    FcolBlink = AValue;
    // Only the blink phase uses this colour, so at other times no repaint is needed.
    if (FisBlinkPhase)
        update();
}

void TNQBlinkLabel::SetBlinkInterval(int AnMilliseconds)
{
    // Zero or a negative value becomes 1 ms.
    FnBlinkInterval = qMax(1, AnMilliseconds);
    FtmrBlink->setInterval(FnBlinkInterval);
}

void TNQBlinkLabel::SetBlinking(bool AValue)
{
    if (FisBlinking == AValue)
        return;
    FisBlinking = AValue;
    // Starting shows the blink colour at once; with 500 ms each colour then lasts half a second.
    // Stopping leaves the phase false, so the text's own colour returns.
    FisBlinkPhase = AValue;
    if (AValue)
        FtmrBlink->start();
    else
        FtmrBlink->stop();
    update();
}

bool TNQBlinkLabel::fcIsTimerRunning() const
{
    return FtmrBlink->isActive();
}

QColor TNQBlinkLabel::fcCurrentTextColor() const
{
    if (FisBlinkPhase)
        return FcolBlink;
    return FcolText.isValid() ? FcolText : palette().color(QPalette::WindowText);
}

void TNQBlinkLabel::pcBlinkTick()
{
    FisBlinkPhase = !FisBlinkPhase;
    update();
}

QSize TNQBlinkLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    // The spare pixels leave room for the raised style's shadow, which is offset by one pixel.
    return {fm.horizontalAdvance(FstrCaption) + 4, fm.height() + 2};
}

QSize TNQBlinkLabel::minimumSizeHint() const
{
    // A width of 0 lets layouts squeeze the label; paintEvent then elides the caption.
    return {0, QFontMetrics(font()).height()};
}

void TNQBlinkLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    // A caption wider than the label ends in an ellipsis instead of being cut at both sides.
    const QString text = fontMetrics().elidedText(FstrCaption, Qt::ElideRight, r.width() - 1);
    if (FTextStyle == tsRaised) {
        // The shadow is drawn first, so the text is painted over it.
        painter.setPen(FcolShadow);
        painter.drawText(r.translated(1, 1), int(FAlignment), text);
    }
    painter.setPen(fcCurrentTextColor());
    painter.drawText(r, int(FAlignment), text);
}

void TNQBlinkLabel::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    emit doubleClicked();
    QWidget::mouseDoubleClickEvent(AEvent);
}
