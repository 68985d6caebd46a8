#pragma once

#include "TmtVisualizationItem.h"

#include <QColor>
#include <QFont>

// A line of text on the surface, aligned in its rectangle, optionally in a box.
class TmtVisualizationLabelItem : public TmtVisualizationItem
{
    Q_OBJECT

public:
    explicit TmtVisualizationLabelItem(TmtVisualizationCollection *ACollection);

    QString Caption() const { return FstrCaption; }
    void setCaption(const QString &AValue);
    bool InBox() const { return FisInBox; }
    void setInBox(bool AValue);
    QColor BoxLineColor() const { return FcolBoxLine; }
    void setBoxLineColor(const QColor &AValue);
    QColor BoxFaceColor() const { return FcolBoxFace; }
    void setBoxFaceColor(const QColor &AValue);
    QFont Font() const { return FFont; }
    void setFont(const QFont &AValue);
    // The font's colour (a font carries its colour in the original toolkit; QFont does not).
    QColor FontColor() const { return FcolFont; }
    void setFontColor(const QColor &AValue);
    TmtVAlign VAlign() const { return FVAlign; }
    void setVAlign(TmtVAlign AValue);
    TmtHAlign HAlign() const { return FHAlign; }
    void setHAlign(TmtHAlign AValue);
    int Margin() const { return FnMargin; }
    void setMargin(int AValue);

    // Top-left of the caption's text box for a text of the given size.
    QPoint fcTextOrigin(QSize ATextSize) const;

private:
    QString FstrCaption;
    bool FisInBox = false;
    QColor FcolBoxLine = Qt::white;
    QColor FcolBoxFace = Qt::white;
    QFont FFont;
    QColor FcolFont = Qt::black;
    int FnMargin = 0;
    TmtVAlign FVAlign = mtVAMiddle;
    TmtHAlign FHAlign = mtHACenter;
};
