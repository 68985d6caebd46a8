// Runs in the test X server: focus, the pop-up window and the pointer need a real display.
#include "DateTimeTestSupport.h"
#include "TGDSpinEdit.h"
#include "TLLCalendar.h"
#include "TPopupForm.h"
#include "TWheelEdit.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Maps a value on 0 to AMax onto the pop-up track bar's 0 to 1000 scale with rounding: 12 of 23
// gives 521.7, so 522.
int fcRoundTrack(double AValue, double AMax)
{
    return qRound(AValue * 1000 / AMax);
}

} // namespace

class TestDateTimeGui : public QObject
{
    Q_OBJECT

private slots:
    // The pinned locale and clock fix the month names and the today line.
    void initTestCase() { pcPinKoreanCalendar(); }
    void calendarDateWrite();
    void calendarTitleAndLines();
    void calendarDoubleClick();
    void yearEdit();
    void monthMenu();
    void todayLayout();
    void popupTrackBar();
};

void TestDateTimeGui::calendarDateWrite()
{
    TLLCalendar calendar;
    QList<bool> dontClose;
    connect(&calendar, &TLLCalendar::OnClick, this, [&] { dontClose << calendar.DontClose(); });
    // The time of day is dropped, so Date() equals midnight of 14 February.
    calendar.setDate(NQDateTime::fromQDateTime(QDateTime(QDate(2010, 2, 14), QTime(13, 30))));
    QCOMPARE(calendar.Date(), fcDay(2010, 2, 14));
    QCOMPARE(calendar.Comment(), QString("설날"));
    QVERIFY(calendar.IsBold());
    // setDate raises OnClick twice: first while DontClose() is true, then after it has been
    // cleared.
    QCOMPARE(dontClose, (QList<bool>{true, false}));
    auto *comment = calendar.findChild<QLabel *>("FLabelComment");
    // The comment label adds the day of the month after the holiday name.
    QCOMPARE(comment->text(), QString("설날 (14.)"));
}

void TestDateTimeGui::calendarTitleAndLines()
{
    TLLCalendar calendar;
    calendar.setDate(fcDay(2010, 2, 14));
    // The month name is in Korean, the year sits in the wheel edit, and the today line is built
    // from the pinned now in the locale's short format.
    QCOMPARE(calendar.findChild<QLabel *>("FLabelMonth")->text(), QString("2월"));
    QCOMPARE(calendar.findChild<TWheelEdit *>("FYear")->text(), QString("2010"));
    QCOMPARE(calendar.findChild<QLabel *>("FLabelToday")->text(),
             " 오늘 : " + QLocale().toString(QDate(2010, 2, 10), QLocale::ShortFormat));
    // The next and previous buttons step one month and keep the day, 14.
    calendar.findChild<QToolButton *>("FNext")->click();
    QCOMPARE(calendar.Date(), fcDay(2010, 3, 14));
    // A button click leaves DontClose() false.
    QVERIFY(!calendar.DontClose());
    calendar.findChild<QToolButton *>("FPrev")->click();
    calendar.findChild<QToolButton *>("FPrev")->click();
    QCOMPARE(calendar.Date(), fcDay(2010, 1, 14));
    // A click on the today line goes to today.
    QTest::mouseClick(calendar.findChild<QLabel *>("FLabelToday"), Qt::LeftButton);
    QCOMPARE(calendar.Date(), fcDay(2010, 2, 10));
}

// The panel's OnDblClick comes from its grid, the grid being the sender: a double click on a
// day (which also selects it) and Enter released without modifiers.
void TestDateTimeGui::calendarDoubleClick()
{
    TLLCalendar calendar;
    // The calendar is shown at a fixed size so CellRect points at a real area under the double
    // click.
    calendar.resize(240, 200);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    calendar.setDate(fcDay(2010, 2, 14));
    TCalGrid *grid = calendar.Grid();
    QList<QObject *> senders;
    connect(&calendar, &TLLCalendar::OnDblClick, this,
            [&](QObject *ASender) { senders << ASender; });

    // 2010-02-01 is a Monday, shown after a whole week of January: row 2, column 3 is the 2nd.
    QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->CellRect(3, 2).center());
    QCOMPARE(calendar.Date(), fcDay(2010, 2, 2));
    // The double click both selects the day and emits, with the grid as sender.
    QCOMPARE(senders, (QList<QObject *>{grid}));

    // Plain Enter emits again.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(senders.size(), 2);
    // Shift+Enter does not emit, since only Enter without modifiers counts.
    QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(senders.size(), 2);
    QCOMPARE(senders.last(), grid);
}

void TestDateTimeGui::yearEdit()
{
    TLLCalendar calendar;
    calendar.show();
    // Focus only sticks once the window is active, so the test waits for activation, not just
    // exposure.
    QVERIFY(QTest::qWaitForWindowActive(&calendar));
    calendar.setDate(fcDay(2012, 2, 29));
    auto *year = calendar.findChild<TWheelEdit *>("FYear");
    year->setFocus();
    QTRY_VERIFY(year->hasFocus());
    // The up button is visible only while the year edit has focus; it is hidden again later in the
    // test.
    QVERIFY(calendar.findChild<QToolButton *>("FUp")->isVisible());

    // The wheel turned away from the user: next year (29 February cut to the 28th).
    const QPointF pos(year->width() / 2.0, year->height() / 2.0);
    QWheelEvent wheel(pos, year->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(year, &wheel);
    QTRY_COMPARE(calendar.Date(), fcDay(2013, 2, 28));
    // Down steps the year back by one; the day stays at the cut 28 and the year text is left
    // selected.
    QTest::keyClick(year, Qt::Key_Down);
    QCOMPARE(calendar.Date(), fcDay(2012, 2, 28));
    QCOMPARE(year->selectedText(), QString("2012"));

    // Refused: not a number; a year without 29 February.
    calendar.setDate(fcDay(2012, 2, 29));
    year->setFocus();
    QTRY_VERIFY(year->hasFocus());
    year->setText("abcd");
    // Return on text that is not a number gives up focus and puts the year text back.
    QTest::keyClick(year, Qt::Key_Return);
    QTRY_VERIFY(!year->hasFocus());
    QCOMPARE(year->text(), QString("2012"));
    QCOMPARE(calendar.Date(), fcDay(2012, 2, 29));
    year->setFocus();
    QTRY_VERIFY(year->hasFocus());
    // 2011 parses, but 29 February 2011 does not exist, so the date stays as it was.
    year->setText("2011");
    QTest::keyClick(year, Qt::Key_Return);
    QTRY_VERIFY(!year->hasFocus());
    QCOMPARE(calendar.Date(), fcDay(2012, 2, 29));
    // Accepted, and Escape throws an edit away.
    year->setFocus();
    QTRY_VERIFY(year->hasFocus());
    // 2016 keeps 29 February, so it is accepted.
    year->setText("2016");
    QTest::keyClick(year, Qt::Key_Return);
    QTRY_COMPARE(calendar.Date(), fcDay(2016, 2, 29));
    year->setFocus();
    QTRY_VERIFY(year->hasFocus());
    year->setText("1999");
    // Escape drops the typed 1999 and takes focus away.
    QTest::keyClick(year, Qt::Key_Escape);
    QTRY_VERIFY(!year->hasFocus());
    QCOMPARE(calendar.Date(), fcDay(2016, 2, 29));
    QVERIFY(!calendar.findChild<QToolButton *>("FUp")->isVisible());
    // Year 9999 cannot step up.
    calendar.setDate(fcDay(9999, 6, 1));
    year->setFocus();
    QTRY_VERIFY(year->hasFocus());
    // Up at the top year changes neither the text nor the date.
    QTest::keyClick(year, Qt::Key_Up);
    QCOMPARE(year->text(), QString("9999"));
    QCOMPARE(calendar.Date(), fcDay(9999, 6, 1));
}

void TestDateTimeGui::monthMenu()
{
    TLLCalendar calendar;
    calendar.setDate(fcDay(2010, 1, 31));
    QMenu *menu = calendar.MonthPopup();
    // One action per month; index 1 is February, labelled in Korean.
    QCOMPARE(menu->actions().size(), 12);
    QCOMPARE(menu->actions().at(1)->text(), QString("2월"));
    bool sawDontClose = false;
    connect(&calendar, &TLLCalendar::OnClick, this,
            [&] { sawDontClose = sawDontClose || calendar.DontClose(); });
    menu->actions().at(1)->trigger();
    // Choosing February from 31 January cuts the day to 28.
    QCOMPARE(calendar.Date(), fcDay(2010, 2, 28));
    QVERIFY(sawDontClose);
}

void TestDateTimeGui::todayLayout()
{
    TLLCalendar calendar;
    calendar.resize(200, 160);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    auto *today = calendar.findChild<QLabel *>("FLabelToday");
    // With the today circle shown, the today label starts 25 pixels in; without it, at 1.
    QCOMPARE(today->x(), 25);
    const int gridHeight = calendar.Grid()->height();
    calendar.setShowTodayCircle(false);
    QCOMPARE(today->x(), 1);
    calendar.setShowToday(false);
    // Hiding the today line gives its text height to the grid.
    QCOMPARE(calendar.Grid()->height(), gridHeight + today->fontMetrics().height());
    calendar.setWeekNumbers(false);
    // The calendar passes the week-number switch on to its grid.
    QCOMPARE(calendar.Grid()->ColWidths(0), 0);
}

void TestDateTimeGui::popupTrackBar()
{
    QDialog dialog;
    dialog.resize(300, 120);
    // The dialog is the parent and owns the edit, so no delete is needed.
    auto *edit = new TGDSpinEdit(&dialog);
    edit->setGeometry(20, 20, 100, 30);
    edit->setMaxValue(23);
    edit->setGaugeMaxValue(23);
    edit->setIncrementGauge(1);
    edit->setValue(12);
    dialog.show();
    // The dialog must be active so the checks below can show that the pop-up does not take
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    QToolButton *button = edit->TrackButton();
    const QPoint press = button->rect().center();
    // A press on the track button opens the pop-up form; there is no release yet, so the drag
    // below keeps the press.
    QTest::mousePress(button, Qt::LeftButton, {}, press);
    TPopupForm *form = edit->PopupForm();
    QTRY_VERIFY(form->isVisible());
    // Under the button, and the dialog keeps the activation.
    QVERIFY(form->y() >= button->mapToGlobal(QPoint(0, button->height())).y());
    // The pop-up must leave the dialog as the active window.
    QCOMPARE(QApplication::activeWindow(), &dialog);
    // The track bar starts at the edit's value, 12, on the fcRoundTrack scale.
    QCOMPARE(edit->PopupTrackBar()->value(), fcRoundTrack(12, 23));
    QCOMPARE(edit->Value(), 12.0);

    // Dragging right raises the value, left lowers it; the thumb follows.
    QTest::mouseMove(button, press + QPoint(60, 0));
    // QTRY is used because the value follows the pointer through events.
    QTRY_VERIFY(edit->Value() > 12);
    const double right = edit->Value();
    // The thumb follows: its position is the new value on the same 0 to 1000 scale.
    QCOMPARE(edit->PopupTrackBar()->value(), fcRoundTrack(right, 23));
    QTest::mouseMove(button, press + QPoint(-300, 0));
    // A drag far to the left clamps the value at the minimum, 0.
    QTRY_COMPARE(edit->Value(), 0.0);
    QTest::mouseRelease(button, Qt::LeftButton, {}, press + QPoint(-300, 0));
    // Releasing the button closes the form and leaves the button up.
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(!button->isDown());
    QCOMPARE(QApplication::activeWindow(), &dialog);
}

QTEST_MAIN(TestDateTimeGui)
#include "tst_datetimegui.moc"
