#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QPushButton;

// An office-style colour palette: a grid of forty standard colours, an optional
// "자동" choice above it and a "다른 색..." button that opens QColorDialog. Meant to sit
// in a QWidgetAction of a QMenu; choosing closes the menu it is in.
class TNQColorPalette : public QWidget
{
    Q_OBJECT
public:
    static constexpr int nColumns = 8;
    static constexpr int nRows = 5;

    struct TNamedColor
    {
        QColor color;
        QString strName;
    };
    static const QList<TNamedColor> &fcStandardColors();

    explicit TNQColorPalette(QWidget *AParent = nullptr);

    // The colour marked as current in the grid (and offered first by "다른 색...").
    QColor CurrentColor() const { return FcolCurrent; }
    void SetCurrentColor(const QColor &AValue);
    // "자동" emits this colour; an invalid colour stands for "no colour of its own".
    void SetAutomaticChoice(bool AisShown, const QColor &AColor = QColor());
    bool fcHasAutomaticChoice() const;

    QRect fcCellRect(int AnIndex) const;
    int fcCellAt(const QPoint &APoint) const;
    QPushButton *fcAutomaticButton() const { return FbtnAutomatic; }
    QPushButton *fcMoreButton() const { return FbtnMore; }

    QSize sizeHint() const override;

signals:
    void colorSelected(const QColor &AColor);

public slots:
    void pcChooseMoreColors();

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    bool event(QEvent *AEvent) override;

private:
    void pcSelect(const QColor &AColor);
    void pcClosePopups();
    int fcGridTop() const;
    int fcGridBottom() const;

    QColor FcolCurrent;
    QColor FcolAutomatic;
    int FnHover = -1;
    QPushButton *FbtnAutomatic;
    QPushButton *FbtnMore;
};
