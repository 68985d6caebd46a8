/*
 * A tool button that holds one colour, FColor, shows it as a small swatch icon, and lets the user
 * change it through QColorDialog. With AllowNone, a drop-down menu also offers an invalid colour,
 * which means none. Every change goes through SetColor, which rebuilds the icon and text and emits
 * colorChanged only when the value really differs.
 */
#include "TNQColorButton.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>

TNQColorButton::TNQColorButton(QWidget *AParent, bool AisAllowNone)
    : QToolButton(AParent), FisAllowNone(AisAllowNone)
{
    setMinimumWidth(64);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    if (FisAllowNone) {
        auto *menu = new QMenu(this);
        menu->addAction(QStringLiteral("색 고르기..."), this, &TNQColorButton::pcChoose);
        menu->addAction(QStringLiteral("없음"), this, [this] { SetColor(QColor()); });
        setMenu(menu);
        // MenuButtonPopup splits the button: its arrow opens the menu, while its main part still
        // emits clicked and so still opens the dialog through the connection below.
        setPopupMode(QToolButton::MenuButtonPopup);
    }
    connect(this, &QToolButton::clicked, this, &TNQColorButton::pcChoose);
    // FColor starts as an invalid QColor, so this call counts as a change and emits colorChanged
    // before any receiver can be connected.
    SetColor(Qt::black);
}

namespace {
const QSize szSwatch(28, 14);

// The colour as a small box (none: white, struck through), ARatio device pixels to a pixel.
QPixmap fcSwatch(const QColor &AColor, qreal ARatio)
{
    // The size is in device pixels: at ratio 2 the 28×14 swatch is a 56×28 pixmap, still painted
    // in 28×14 logical coordinates.
    QPixmap pm(szSwatch * ARatio);
    pm.setDevicePixelRatio(ARatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::darkGray);
    // The box spans 0..27 by 0..13, so the one-pixel outline stays inside the pixmap.
    const QRect box = QRect(QPoint(), szSwatch).adjusted(0, 0, -1, -1);
    if (AColor.isValid()) {
        p.setBrush(AColor);
        p.drawRect(box);
    } else {
        p.setBrush(Qt::white);
        p.drawRect(box);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::red);
        // The diagonal runs from bottom left to top right, 1.5 pixels in, so it stays inside the
        // border.
        p.drawLine(QPointF(1.5, szSwatch.height() - 1.5), QPointF(szSwatch.width() - 1.5, 1.5));
    }
    return pm;
}
} // namespace

void TNQColorButton::SetColor(const QColor &AColor)
{
    // Compared before FColor is overwritten, so the signal fires only for a real change.
    const bool isChanged = AColor != FColor;
    FColor = AColor;
    // One picture per common scale and the screen's own: the icon takes the one that fits
    // wherever the button is shown.
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0, devicePixelRatioF()})
        icon.addPixmap(fcSwatch(AColor, ratio));
    setIcon(icon);
    setIconSize(szSwatch);
    setText(AColor.isValid() ? QString() : QStringLiteral("없음"));
    if (isChanged)
        emit colorChanged(AColor);
}

void TNQColorButton::pcChoose()
{
    // None starts the dialog at white. A cancelled dialog returns an invalid colour, so the colour
    // is kept.
    const QColor chosen = QColorDialog::getColor(FColor.isValid() ? FColor : QColor(Qt::white),
                                                 this, QStringLiteral("색 고르기"));
    if (chosen.isValid())
        SetColor(chosen);
}
