// Shows the calendar, the clock and three spin edits in one window, for a look and for
// screenshots: demo_datetime [file.png] saves a grab of the window and exits.
#include "TGDSpinEdit.h"
#include "TLLCalendar.h"
#include "TNQClock.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

// A plain clock face for the clock to be drawn on.
class TFace : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Draws a circle 157 px across, inset 2 px inside the 161 px wide face, with a 3 px grey
    // outline.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(245, 245, 235));
        painter.setPen(QPen(QColor(90, 90, 90), 3));
        painter.drawEllipse(QRect(2, 2, 157, 157));
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    // A fixed clock source, so every run and screenshot shows the same date and time, matching the
    // hands set below.
    NQDateTime::setNowSource([] { return QDateTime(QDate(2010, 2, 10), QTime(10, 10, 30)); });

    QWidget window;
    window.setWindowTitle(QStringLiteral("날짜와 시간"));
    window.resize(560, 260);

    auto *calendar = new TLLCalendar(&window);
    calendar->setGeometry(10, 10, 220, 180);
    calendar->setDate(NQDateTime::fromDate(QDate(2010, 2, 14)));

    auto *face = new TFace(&window);
    face->setGeometry(250, 10, 161, 166);
    auto *clock = new TNQClock(face);
    // The clock is a child of the face and covers it from its corner, so it draws over the circle.
    clock->setGeometry(0, 0, 161, 166);
    clock->setPointOneMinute(true);
    clock->setPointFiveMinute(true);
    clock->setVisibleAlarm(true);
    clock->setHour(10);
    clock->setMinute(10);
    clock->setSecond(30);
    clock->setAlarmHour(7);
    clock->setAlarmMinute(45);

    // Each entry gives a label, a maximum used for both the value and the gauge, and a starting
    // value.
    const struct
    {
        const char *label;
        double max;
        double value;
    } edits[] = {{"시", 23, 7}, {"분", 59, 45}, {"음량", 10000, 6500}};
    int y = 10;
    for (const auto &e : edits) {
        auto *label = new QLabel(QString::fromUtf8(e.label), &window);
        label->setGeometry(430, y + 4, 40, 20);
        auto *edit = new TGDSpinEdit(&window);
        edit->setMaxValue(e.max);
        edit->setGaugeMaxValue(e.max);
        edit->setValue(e.value);
        edit->setGeometry(470, y, 80, 30);
        // Each label and spin edit pair goes 40 px below the previous one.
        y += 40;
    }
    window.show();

    if (argc > 1) {
        const QString file = QString::fromLocal8Bit(argv[1]);
        // The half-second delay lets the window show and paint before the grab. The lambda holds
        // the window by reference, which stays valid while exec runs, and quitting ends exec.
        QTimer::singleShot(500, &window, [&window, file] {
            window.grab().save(file);
            QApplication::quit();
        });
    }
    // Without a file argument, the window stays open until it is closed.
    return app.exec();
}
