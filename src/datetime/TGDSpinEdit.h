/*
 * Declares the spin edit: its range, unit and precision settings, the gauge and track-bar settings
 * that are passed on to child widgets, the parse and format helpers, and the event handlers that
 * build its editing behaviour.
 */
#pragma once

#include <QLineEdit>
#include <QPoint>

class QSlider;
class QToolButton;
class TPopupForm;
class TTNGauge;

// A one-line number edit with an up/down button, a button that pops up a track bar while it
// is held, and a gauge strip along its bottom edge. The value is always read from the text.
class TGDSpinEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TGDSpinEdit(QWidget *AParent = nullptr);
    ~TGDSpinEdit() override;

    // Reading may rewrite a text that is empty or not a number.
    double Value();
    void setValue(double AValue);
    double MinValue() const { return FMinValue; }
    void setMinValue(double AValue);
    double MaxValue() const { return FMaxValue; }
    void setMaxValue(double AValue);
    double GaugeMinValue() const { return FGaugeMinValue; }
    void setGaugeMinValue(double AValue);
    double GaugeMaxValue() const { return FGaugeMaxValue; }
    void setGaugeMaxValue(double AValue);
    double Increment() const { return FIncrement; }
    void setIncrement(double AValue) { FIncrement = AValue; }
    double IncrementGauge() const;
    void setIncrementGauge(double AValue);
    double GaugeAroundCenter() const;
    void setGaugeAroundCenter(double AValue);
    QString ValueUnit() const { return FValueUnit; }
    void setValueUnit(const QString &AValue);
    int Precision() const { return FPrecision; }
    void setPrecision(int AValue);
    QColor GuageBeginColor() const;
    void setGuageBeginColor(const QColor &AValue);
    QColor GuageEndColor() const;
    void setGuageEndColor(const QColor &AValue);
    int TrackBarWidth() const { return FTrackBarWidth; }
    void setTrackBarWidth(int AValue);
    Qt::Orientation TrackBarOrientation() const { return FTrackBarOrientation; }
    void setTrackBarOrientation(Qt::Orientation AValue);
    bool TrackBarEnabled() const { return FTrackBarEnabled; }
    void setTrackBarEnabled(bool AValue);
    int GuageHeight() const { return FGuageHeight; }
    void setGuageHeight(int AValue);
    bool EditorEnabled() const { return FEditorEnabled; }
    void setEditorEnabled(bool AValue);
    bool AutoSelect() const { return FAutoSelect; }
    void setAutoSelect(bool AValue) { FAutoSelect = AValue; }

    void CheckText();
    // Parses and may rewrite the text, like Value.
    double ParseValue();
    double ClampValue(double AValue) const;
    // Text for a value: the truncated whole number, then a blank and the unit when one is set.
    QString FormatValue(double AValue) const;
    QString StripValueUnit(const QString &AText) const;
    void UpDownClick(bool AisUp);
    int GetMinHeight() const;

    TTNGauge *Gauge() const { return ProgressBar; }
    TPopupForm *PopupForm() const { return Form; }
    QSlider *PopupTrackBar() const { return TrackBar; }
    QToolButton *TrackButton() const { return FSpeedButton; }

signals:
    // Every change of the text, and once more when setValue changes the value.
    void OnChange(QObject *Sender);

protected:
    void resizeEvent(QResizeEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void contextMenuEvent(QContextMenuEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // Cut, paste, middle-button paste and drops all depend on this check.
    bool fcIsEditAllowed() const { return FEditorEnabled && !isReadOnly(); }
    bool fcNoMouseHeld() const;
    void pcSelectAllIfAuto();
    void Change();
    void pcLayout();
    void ApplyTrackBarOrientation();
    void ShowTrackBar();
    void PopupFormShow();
    void TrackButtonMouseDown(const QPoint &AGlobalPos);
    void TrackButtonMouseMove(const QPoint &AGlobalPos);
    void TrackButtonMouseUp();

    TPopupForm *Form = nullptr;
    QSlider *TrackBar = nullptr;
    TTNGauge *ProgressBar = nullptr;
    // Equal minimum and maximum turn clamping off.
    double FMinValue = 0;
    double FMaxValue = 100;
    double FGaugeMinValue = 0;
    // Only stored here; setting either one repaints the gauge.
    double FGaugeMaxValue = 0;
    QString FValueUnit;
    double FIncrement = 1;
    bool FEditorEnabled = false;
    // Guards Change against the textChanged fired by its own rewrite.
    bool InChanging = false;
    Qt::Orientation FTrackBarOrientation = Qt::Horizontal;
    // When set, stepping past a limit jumps to the opposite limit.
    bool FWrap = false;
    // Kept in -1..6 by setPrecision.
    int FPrecision = 2;
    int FGuageHeight = 5;
    int FTrackBarWidth = 150;
    // Thickness of the pop-up across the slider, overwritten in the constructor from the form's
    // size hint.
    int FTrackBarHeight = 35;
    QWidget *FUpDown = nullptr;
    QToolButton *FSpeedButton = nullptr;
    bool FTrackBarEnabled = true;
    QWidget *FPanel = nullptr;
    // Global point of the last track-button press; PopupFormShow centres the thumb on it.
    QPoint MoveFormToPoint;
    bool FAutoSelect = true;
};
