/*
 * Checks TGDSpinEdit, a numeric text edit with a gauge strip and a track-bar button. The tests
 * cover how it parses typed text, steps and clamps its value, checks text on Return, adds a unit,
 * and sizes and reads its gauge. Most cases use fcHourEdit, an edit for 0 to 23 with step 1, shown
 * so its children get laid out; the parsing and unit cases use a bare edit. Gauge tests set the
 * size, let pending events run, and only then read the gauge's geometry or click on it.
 */
#include "TGDSpinEdit.h"
#include "TTNGauge.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

std::unique_ptr<TGDSpinEdit> fcHourEdit()
{
    auto edit = std::make_unique<TGDSpinEdit>();
    edit->setMaxValue(23);
    edit->setGaugeMaxValue(23);
    edit->setIncrement(1);
    // Child widgets are laid out by resize events, which a widget gets once it is shown.
    edit->show();
    return edit;
}

} // namespace

class TestGDSpinEdit : public QObject
{
    Q_OBJECT

private slots:
    // The Korean locale, whose decimal separator is the dot, keeps the parsing cases independent
    // of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea)); }
    void parsing_data();
    void parsing();
    void stepping_data();
    void stepping();
    void setValueClamps();
    void checkText_data();
    void checkText();
    void unitText();
    void gaugeBar_data();
    void gaugeBar();
    void gaugeClick_data();
    void gaugeClick();
    void layoutAndMinHeight();
};

void TestGDSpinEdit::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("textAfter");

    QTest::newRow("plain") << "12" << 12.0 << "12";
    // A comma is also taken as the decimal point, and the text is left as typed.
    QTest::newRow("comma as separator") << "12,5" << 12.5 << "12,5";
    // Blanks inside the number are ignored.
    QTest::newRow("inner blank") << "1 2" << 12.0 << "1 2";
    // Text that cannot be read sets the value to 0 and the text to "0".
    QTest::newRow("letters") << "abc" << 0.0 << "0";
    QTest::newRow("empty") << "" << 0.0 << "0";
    // A lone minus is left in place with value 0, so a negative number can still be typed.
    QTest::newRow("minus alone") << "-" << 0.0 << "-";
    // A separator at either end is accepted as it is.
    QTest::newRow("leading separator") << ".5" << 0.5 << ".5";
    QTest::newRow("trailing separator") << "7." << 7.0 << "7.";
    QTest::newRow("negative") << "-3" << -3.0 << "-3";
    // More than one separator makes the text unreadable, just like letters.
    QTest::newRow("two separators") << "1.2.3" << 0.0 << "0";
}

void TestGDSpinEdit::parsing()
{
    QFETCH(QString, text);
    TGDSpinEdit edit;
    edit.setText(text);
    QTEST(edit.Value(), "value");
    QTEST(edit.text(), "textAfter");
}

void TestGDSpinEdit::stepping_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("to");
    // Steps of 1 stop at the bounds 0 and 23 instead of wrapping around.
    QTest::newRow("21 up") << 21 << true << 22;
    QTest::newRow("22 up") << 22 << true << 23;
    QTest::newRow("23 up stays") << 23 << true << 23;
    QTest::newRow("1 down") << 1 << false << 0;
    QTest::newRow("0 down stays") << 0 << false << 0;
}

void TestGDSpinEdit::stepping()
{
    QFETCH(int, from);
    QFETCH(bool, up);
    auto edit = fcHourEdit();
    edit->setValue(from);
    // UpDownClick(true) acts as the up arrow.
    edit->UpDownClick(up);
    QTEST(int(edit->Value()), "to");
    // The arrow keys step the same way.
    edit->setValue(from);
    QTest::keyClick(edit.get(), up ? Qt::Key_Up : Qt::Key_Down);
    QTEST(int(edit->Value()), "to");
}

void TestGDSpinEdit::setValueClamps()
{
    auto edit = fcHourEdit();
    QSignalSpy changed(edit.get(), &TGDSpinEdit::OnChange);
    // Fractions are cut, not rounded: 7.9 shows as 7.
    edit->setValue(7.9);
    QCOMPARE(edit->text(), QString("7"));
    QCOMPARE(edit->Value(), 7.0);
    changed.clear();
    // A value above the maximum is clamped to 23, and OnChange still fires.
    edit->setValue(30);
    QCOMPARE(edit->text(), QString("23"));
    QVERIFY(changed.count() >= 1);
    // Lowering the maximum pulls the value down.
    edit->setMaxValue(10);
    QCOMPARE(edit->Value(), 10.0);
    // Raising the minimum above the value lifts the value to it, here 12.
    edit->setMinValue(12);
    QCOMPARE(edit->Value(), 12.0);
}

void TestGDSpinEdit::checkText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::newRow("whole") << "12"
                           << "12";
    // On Return this edit refuses a fraction, and the text falls to "0".
    QTest::newRow("fraction") << "12.5"
                              << "0";
    // Text above the range is clamped to the maximum.
    QTest::newRow("too big") << "99"
                             << "23";
    // Text below the minimum gives "0" as well.
    QTest::newRow("negative") << "-4"
                              << "0";
}

void TestGDSpinEdit::checkText()
{
    QFETCH(QString, text);
    auto edit = fcHourEdit();
    edit->setText(text);
    QTest::keyClick(edit.get(), Qt::Key_Return);
    QTEST(edit->text(), "after");
}

void TestGDSpinEdit::unitText()
{
    TGDSpinEdit edit;
    edit.setValueUnit(QStringLiteral("%"));
    edit.setValue(42);
    // The unit follows the number after one space, and Value() reads past it.
    QCOMPARE(edit.text(), QString("42 %"));
    QCOMPARE(edit.Value(), 42.0);
    edit.setPrecision(9);
    // Precision is held between -1 and 6: 9 becomes 6 and -5 becomes -1.
    QCOMPARE(edit.Precision(), 6);
    edit.setPrecision(-5);
    QCOMPARE(edit.Precision(), -1);
    // Changing the precision here leaves the text unchanged.
    QCOMPARE(edit.text(), QString("42 %"));
}

// A 47-pixel gauge over 0 to 23.
void TestGDSpinEdit::gaugeBar_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("centre");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("visible");

    // The full value fills the gauge to its last pixel, 46.
    QTest::newRow("maximum") << 23.0 << 0.0 << 0 << 46 << true;
    // Even the minimum shows a one-pixel bar.
    QTest::newRow("minimum is one pixel") << 0.0 << 0.0 << 0 << 1 << true;
    QTest::newRow("middle") << 11.0 << 0.0 << 0 << 23 << true;
    // With a centre set, the bar runs outward from the centre: above it, rightward from pixel 21;
    // below it, leftward to pixel 21.
    QTest::newRow("centre mode above") << 20.0 << 10.0 << 21 << 41 << true;
    QTest::newRow("centre mode below") << 4.0 << 10.0 << 9 << 21 << true;
    // At the centre the bar is empty and hidden.
    QTest::newRow("centre mode at centre") << 10.0 << 10.0 << 21 << 21 << false;
}

void TestGDSpinEdit::gaugeBar()
{
    QFETCH(double, value);
    QFETCH(double, centre);
    auto edit = fcHourEdit();
    edit->resize(53, 30);
    // Pending events run first so the gauge has its new size before it is read.
    QCoreApplication::processEvents();
    // A 53-pixel edit gives a 47-pixel gauge, the size the data rows are worked out for.
    QCOMPARE(edit->Gauge()->width(), 47);
    edit->setGaugeAroundCenter(centre);
    edit->setValue(value);
    const TTNGauge::TBar bar = edit->Gauge()->fcBar();
    QTEST(bar.left, "left");
    QTEST(bar.right, "right");
    QTEST(bar.visible, "visible");
}

void TestGDSpinEdit::gaugeClick_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("increment");
    QTest::addColumn<QString>("text");
    // The click position gives 11.76; with no gauge increment the text cuts it to 11, and with
    // increment 1 it snaps to 12.
    QTest::newRow("x 22 gives 11.76") << 22 << 0.0 << "11";
    QTest::newRow("x 22 snapped") << 22 << 1.0 << "12";
    QTest::newRow("left edge") << 0 << 0.0 << "0";
    // Clicks beyond the range clamp at the maximum.
    QTest::newRow("right edge clamps") << 46 << 0.0 << "23";
}

void TestGDSpinEdit::gaugeClick()
{
    QFETCH(int, x);
    QFETCH(double, increment);
    auto edit = fcHourEdit();
    edit->resize(53, 30);
    QCoreApplication::processEvents();
    edit->setIncrementGauge(increment);
    QTest::mouseClick(edit->Gauge(), Qt::LeftButton, {}, QPoint(x, 2));
    QTEST(edit->text(), "text");
}

void TestGDSpinEdit::layoutAndMinHeight()
{
    auto edit = fcHourEdit();
    edit->resize(80, 10);
    // A height below GetMinHeight is not kept.
    QVERIFY(edit->height() >= edit->GetMinHeight());
    edit->resize(80, 40);
    QCoreApplication::processEvents();
    QCOMPARE(edit->Gauge()->height(), 5);
    // The expression comes to 36, the gauge's last pixel row in a 40-pixel edit.
    QCOMPARE(edit->Gauge()->geometry().bottom(), 40 - 5 - 5 + 2 + 5 - 1);
    edit->setTrackBarEnabled(false);
    // Turning the track bar off hides its button.
    QVERIFY(edit->TrackButton()->isHidden());
    edit->setTrackBarWidth(1000);
    // The track bar width is capped at 300.
    QCOMPARE(edit->TrackBarWidth(), 300);
}

QTEST_MAIN(TestGDSpinEdit)
#include "tst_gdspinedit.moc"
