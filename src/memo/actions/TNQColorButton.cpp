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
        setPopupMode(QToolButton::MenuButtonPopup);
    }
    connect(this, &QToolButton::clicked, this, &TNQColorButton::pcChoose);
    SetColor(Qt::black);
}

void TNQColorButton::SetColor(const QColor &AColor)
{
    const bool isChanged = AColor != FColor;
    FColor = AColor;
    QPixmap pm(28, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::darkGray);
    if (AColor.isValid()) {
        p.setBrush(AColor);
        p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    } else {
        p.setBrush(Qt::white);
        p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
        p.setPen(Qt::red);
        p.drawLine(1, pm.height() - 2, pm.width() - 2, 1);
    }
    setIcon(QIcon(pm));
    setIconSize(pm.size());
    setText(AColor.isValid() ? QString() : QStringLiteral("없음"));
    if (isChanged)
        emit colorChanged(AColor);
}

void TNQColorButton::pcChoose()
{
    const QColor chosen = QColorDialog::getColor(FColor.isValid() ? FColor : QColor(Qt::white),
                                                 this, QStringLiteral("색 고르기"));
    if (chosen.isValid())
        SetColor(chosen);
}
