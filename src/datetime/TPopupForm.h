#pragma once

#include <QWidget>

class QSlider;

// The border-less window that carries a spin edit's pop-up track bar. Showing it never takes
// the activation from the dialog underneath.
class TPopupForm : public QWidget
{
    Q_OBJECT

public:
    explicit TPopupForm(QWidget *AOwner);

    QSlider *TrackBar() const { return FTrackBar; }
    static constexpr int PanelBorder = 4;

signals:
    void shown();

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    QSlider *FTrackBar;
};
