#pragma once

#include <QColor>
#include <QPoint>
#include <QVector>
#include <QWidget>

#include <cstdint>

class QPainter;

// Hands, dial dots and an alarm hand of an analog clock, drawn over whatever lies behind the
// control (it paints no face or background of its own).
class TNQClock : public QWidget
{
    Q_OBJECT

public:
    // One straight stroke of the clock, in the order it is drawn.
    struct TStroke
    {
        enum TKind
        {
            Dot1,
            Dot5,
            Hour,
            Minute,
            Second,
            Alarm
        };
        TKind kind;
        QColor color;
        int width;
        QPoint from; // for dots: the top-left corner of the ellipse box
        QPoint to;   // for dots: the bottom-right corner of the ellipse box
    };

    explicit TNQClock(QWidget *AParent = nullptr);

    std::uint16_t Hour() const { return fdH; }
    std::uint16_t Minute() const { return fdM; }
    std::uint16_t Second() const { return fdS; }
    std::uint16_t AlarmHour() const { return fdAlarmHour; }
    std::uint16_t AlarmMinute() const { return fdAlarmMinute; }
    void setHour(std::uint16_t AValue);
    void setMinute(std::uint16_t AValue);
    void setSecond(std::uint16_t AValue);
    void setAlarmHour(std::uint16_t AValue);
    void setAlarmMinute(std::uint16_t AValue);

    int X() const { return fnX; }
    int Y() const { return fnY; }
    void setX(int AValue);
    void setY(int AValue);

    bool PointOneMinute() const { return fIs1Point; }
    bool PointFiveMinute() const { return fIs5Point; }
    bool VisibleSecond() const { return fIsSecond; }
    bool VisibleAlarm() const { return fIsAlarm; }
    void setPointOneMinute(bool AValue);
    void setPointFiveMinute(bool AValue);
    void setVisibleSecond(bool AValue);
    void setVisibleAlarm(bool AValue);

    QColor ColorHour() const { return fcolHour; }
    QColor ColorMinute() const { return fcolMin; }
    QColor ColorSecond() const { return fcolSec; }
    QColor ColorAlarm() const { return fcolAlarm; }
    QColor Color1Point() const { return fcol1; }
    QColor Color5Point() const { return fcol5; }
    void setColorHour(const QColor &AValue);
    void setColorMinute(const QColor &AValue);
    void setColorSecond(const QColor &AValue);
    void setColorAlarm(const QColor &AValue);
    void setColor1Point(const QColor &AValue);
    void setColor5Point(const QColor &AValue);

    // Dial geometry: the radius, the centre, and the point at position AnPos (sixtieths of a
    // turn, 0 = twelve o'clock) and length AdLen.
    double fcRadius() const;
    QPoint fcCenter() const;
    QPoint fcDialPoint(int AnPos, double AdLen) const;

    // Everything pcClock draws for the given time and alarm time.
    QVector<TStroke> fcStrokes(std::uint16_t hh, std::uint16_t mm, std::uint16_t ss,
                               std::uint16_t AAlarmHour, std::uint16_t AAlarmMinute) const;
    void pcClock(QPainter &APainter, std::uint16_t hh, std::uint16_t mm, std::uint16_t ss,
                 std::uint16_t AAlarmHour, std::uint16_t AAlarmMinute) const;

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    template <typename T> void pcStore(T &AField, const T &AValue);
    void pcAddHand(QVector<TStroke> &AStrokes, TStroke::TKind AKind, const QColor &AColor,
                   int AnWidth, int AnPos, int AnTailPos, double AdLen) const;

    std::uint16_t fdH = 0;
    std::uint16_t fdM = 0;
    std::uint16_t fdS = 0;
    std::uint16_t fdAlarmHour = 0;
    std::uint16_t fdAlarmMinute = 0;
    int fnX = 0;
    int fnY = 0;
    bool fIs1Point = false;
    bool fIs5Point = false;
    bool fIsSecond = true;
    bool fIsAlarm = false;
    QColor fcolHour = QColor(255, 0, 0);
    QColor fcolMin = QColor(0, 0, 255);
    QColor fcolSec = QColor(255, 0, 255);
    QColor fcolAlarm = QColor(255, 255, 0);
    QColor fcol1 = QColor(0, 0, 0);
    QColor fcol5 = QColor(0, 255, 0);
};
