// Figures: SolarToLunar over every day from 1881 to 2043, and a full repaint of the calendar.
#include "TLLCalendar.h"
#include "SolarLunar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));

    const QDate first(1881, 1, 1);
    const QDate last(2043, 12, 31);
    // daysTo does not count the last day, so one is added to make the range inclusive.
    const qint64 days = first.daysTo(last) + 1;
    // Summing the results gives the conversion calls a result that is used and printed.
    quint64 checksum = 0;
    QElapsedTimer timer;
    timer.start();
    constexpr int rounds = 5;
    for (int r = 0; r < rounds; ++r)
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            std::uint16_t y = 0, m = 0, day = 0;
            bool leap = false;
            if (SolarToLunar(d, y, m, day, leap))
                checksum += y + m + day + leap;
        }
    // This is wall time, not CPU time, spread over every call: days times 5 rounds.
    const double ns = double(timer.nsecsElapsed()) / double(days * rounds);
    std::printf("SolarToLunar: %lld days x %d rounds, %.1f ns per call (checksum %llu)\n", days,
                rounds, ns, (unsigned long long)checksum);

    TLLCalendar calendar;
    calendar.resize(200, 160);
    calendar.setDate(NQDateTime::fromDate(QDate(2010, 2, 14)));
    QImage image(calendar.size(), QImage::Format_ARGB32_Premultiplied);
    constexpr int paints = 200;
    // One render before the timer starts, so the first-draw costs stay out of the figure.
    calendar.render(&image); // warm the font caches
    timer.restart();
    for (int i = 0; i < paints; ++i)
        calendar.render(&image);
    std::printf("TLLCalendar full repaint (200x160): %.3f ms\n",
                double(timer.nsecsElapsed()) / paints / 1e6);

    calendar.resize(400, 320);
    // One render at the new size before timing, then a new image sized to match, because the old
    // image is still 200x160.
    calendar.render(&image);
    QImage big(calendar.size(), QImage::Format_ARGB32_Premultiplied);
    timer.restart();
    for (int i = 0; i < paints; ++i)
        calendar.render(&big);
    std::printf("TLLCalendar full repaint (400x320): %.3f ms\n",
                double(timer.nsecsElapsed()) / paints / 1e6);

    timer.restart();
    for (int i = 0; i < paints; ++i)
        calendar.setDate(NQDateTime::fromDate(QDate(2010, 1 + i % 12, 14)));
    std::printf("TLLCalendar date change with month info: %.3f ms\n",
                double(timer.nsecsElapsed()) / paints / 1e6);
    return 0;
}
