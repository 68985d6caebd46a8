#pragma once

#include <QColor>
#include <QToolButton>

// A button showing a colour; a click opens the colour dialog. With AllowNone the colour can
// also be none (an invalid colour).
class TNQColorButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TNQColorButton(QWidget *AParent = nullptr, bool AisAllowNone = false);
    QColor Color() const { return FColor; }
    void SetColor(const QColor &AColor);

signals:
    void colorChanged(const QColor &AColor);

private:
    void pcChoose();
    QColor FColor;
    bool FisAllowNone;
};
