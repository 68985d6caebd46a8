#pragma once

#include <QColor>
#include <QWidget>

class TGDSpinEdit;

// The thin strip along a spin edit's bottom edge: shows the value as a coloured bar and sets
// it from a click or drag.
class TTNGauge : public QWidget
{
    Q_OBJECT

public:
    explicit TTNGauge(TGDSpinEdit *AEdit, QWidget *AParent);

    double Increment() const { return FIncrement; }
    void setIncrement(double AValue) { FIncrement = AValue; }
    double GaugeAroundCenter() const { return FGaugeAroundCenter; }
    void setGaugeAroundCenter(double AValue);
    QColor GuageBeginColor() const { return FGuageBeginColor; }
    void setGuageBeginColor(const QColor &AValue);
    QColor GuageEndColor() const { return FGuageEndColor; }
    void setGuageEndColor(const QColor &AValue);

    // The bar for the edit's current value: horizontal extent [left, right] (empty when
    // nothing is drawn), its colour, and the centre line's x (-1 without centre mode).
    struct TBar
    {
        int left;
        int right;
        bool visible;
        QColor color;
        int centerX;
    };
    TBar fcBar() const;
    // The value a press at AX sets, or false when the gauge's range is empty.
    bool fcValueAt(int AX, double &AValue) const;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    void pcRange(double &ALo, double &AHi) const;
    void pcSetFromPointer(int AX);

    TGDSpinEdit *FEdit;
    QColor FGuageBeginColor;
    QColor FGuageEndColor = QColor(255, 0, 0);
    double FIncrement = 0;
    double FGaugeAroundCenter = 0;
    bool FisCaptured = false;
};
