/*
 * Provides a one-line number edit whose value always lives in its text: every read parses the
 * text, and every write clamps, truncates and reformats it. A white panel at the right holds
 * auto-repeating up/down arrows and a track button; a gauge strip sits under the text, and the
 * text margins keep typing clear of both. Holding the track button shows a pop-up slider: the
 * press places and shows it, the shown signal slides it under the pointer, moves set the value
 * from the pointer position, and the release hides it. The button's mouse events arrive through
 * this widget's event filter.
 */
#include "TGDSpinEdit.h"

#include "NQRound.h"
#include "TPopupForm.h"
#include "TTNGauge.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int cUpDownWidth = 8;
constexpr int cTrackButtonWidth = 13;
// The panel and gauge geometry in pcLayout add this offset, because the children are placed in the
// edit's outer coordinates but must sit inside the sunken border.
constexpr int cFrame = 2; // the edit's sunken frame: children sit in its client area

// The track bar button's 9 by 9 glyph: a track with a thumb. Drawn at 1x, 2x and 3x, so
// that scaled screens get it sharp.
QIcon fcTrackGlyph()
{
    QIcon icon;
    // Each pass adds one pixmap of the same drawing at a larger size, so the icon carries 9, 18
    // and 27 pixel versions.
    for (int nScale : {1, 2, 3}) {
        QPixmap pixmap(9 * nScale, 9 * nScale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.scale(nScale, nScale);
        painter.fillRect(QRectF(0, 6, 9, 1), Qt::black);
        painter.fillRect(QRectF(3, 1, 3, 7), Qt::black);
        painter.fillRect(QRectF(4, 2, 1, 4), Qt::white);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The arrows repeat while held and never take focus, so the caret and selection stay in the edit
// while stepping.
QToolButton *fcArrowButton(QWidget *AParent, Qt::ArrowType AArrow)
{
    auto *button = new QToolButton(AParent);
    button->setArrowType(AArrow);
    button->setAutoRepeat(true);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TGDSpinEdit::TGDSpinEdit(QWidget *AParent) : QLineEdit(AParent)
{
    FPanel = new QWidget(this);
    FPanel->setAutoFillBackground(true);
    QPalette pal = FPanel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    FPanel->setPalette(pal);
    FPanel->setCursor(Qt::ArrowCursor);

    // The gauge gets this edit twice, as its parent and as its source, and must exist before
    // setValue below, which repaints it.
    ProgressBar = new TTNGauge(this, this);

    FUpDown = new QWidget(FPanel);
    auto *upDownLayout = new QVBoxLayout(FUpDown);
    upDownLayout->setContentsMargins(0, 0, 0, 0);
    upDownLayout->setSpacing(0);
    QToolButton *up = fcArrowButton(FUpDown, Qt::UpArrow);
    QToolButton *down = fcArrowButton(FUpDown, Qt::DownArrow);
    upDownLayout->addWidget(up);
    upDownLayout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { UpDownClick(true); });
    connect(down, &QToolButton::clicked, this, [this] { UpDownClick(false); });

    FSpeedButton = new QToolButton(FPanel);
    FSpeedButton->setIcon(fcTrackGlyph());
    FSpeedButton->setIconSize(QSize(9, 9));
    FSpeedButton->setAutoRaise(true);
    FSpeedButton->setFocusPolicy(Qt::NoFocus);
    // The track button is driven only through eventFilter, not through its clicked signal.
    FSpeedButton->installEventFilter(this);

    Form = new TPopupForm(this);
    TrackBar = Form->TrackBar();
    // The pop-up's own height hint plus 10 becomes the slider's thickness;
    // ApplyTrackBarOrientation turns it into the form's height or width.
    FTrackBarHeight = Form->sizeHint().height() + 10; // thick enough for ticks and thumb
    connect(Form, &TPopupForm::shown, this, &TGDSpinEdit::PopupFormShow);
    ApplyTrackBarOrientation();

    connect(this, &QLineEdit::textChanged, this, &TGDSpinEdit::Change);
    setAcceptDrops(false);
    setCursor(Qt::ArrowCursor);
    // Runs after the pop-up and gauge exist, because setValue repaints the gauge and checks
    // whether the form is visible.
    setValue(0);
    FIncrement = 1;
    setMinimumHeight(GetMinHeight());
    resize(80, std::max(GetMinHeight(), 26));
}

TGDSpinEdit::~TGDSpinEdit() = default;

double TGDSpinEdit::Value()
{
    return ParseValue();
}

QString TGDSpinEdit::StripValueUnit(const QString &AText) const
{
    if (FValueUnit.isEmpty())
        return AText;
    // A unit found at index 2 or later cuts the text before it, so "15 mm" gives "15". Otherwise
    // the text is cut at its first blank, if that blank is not at index 0.
    const qsizetype unitPos = AText.indexOf(FValueUnit);
    if (unitPos >= 2)
        return AText.left(unitPos).trimmed();
    const qsizetype blank = AText.indexOf(QLatin1Char(' '));
    return blank >= 1 ? AText.left(blank) : AText;
}

// Also repairs the text: an empty text becomes "0", and an unreadable number is replaced by the
// formatted minimum, which is then returned.
double TGDSpinEdit::ParseValue()
{
    if (text().isEmpty()) {
        setText(QStringLiteral("0"));
        return 0;
    }
    QString s = StripValueUnit(text());
    // A lone minus sign, as while typing a negative number, reads as 0 and is left in place.
    if (s.isEmpty() || s == QStringLiteral("-"))
        return 0;

    const QLocale locale;
    const QString dec = locale.decimalPoint();
    QString clean;
    // Walks the text from its end and drops blanks. Digits, minus signs and the locale's decimal
    // point are kept, and any other character becomes a decimal point, so "12,5" reads as 12.5
    // where the point is ".".
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        const QChar ch = s.at(i);
        if (ch == QLatin1Char(' '))
            continue;
        const bool keep = ch == QLatin1Char('-') || ch.isDigit() || QString(ch) == dec;
        clean.prepend(keep ? QString(ch) : dec);
    }
    bool isOk = false;
    double value = 0;
    if (!clean.isEmpty()) {
        // A bare point at either end is padded with 0, so ".5" parses as 0.5 and "5." as 5.0.
        if (clean.startsWith(dec))
            clean.prepend(QLatin1Char('0'));
        if (clean.endsWith(dec))
            clean.append(QLatin1Char('0'));
        value = locale.toDouble(clean, &isOk);
    }
    // Text that still fails, such as one with two decimal points, falls back to the minimum.
    if (!isOk) {
        setText(FormatValue(FMinValue));
        return FMinValue;
    }
    return value;
}

double TGDSpinEdit::ClampValue(double AValue) const
{
    // Equal limits switch clamping off. With limits 0 and 100, 150 becomes 100 and -3 becomes 0.
    if (FMaxValue == FMinValue)
        return AValue;
    if (AValue <= FMinValue)
        return FMinValue;
    if (AValue >= FMaxValue)
        return FMaxValue;
    return AValue;
}

QString TGDSpinEdit::FormatValue(double AValue) const
{
    // Truncates toward zero, so 12.7 shows as "12" and -3.9 as "-3". A unit follows after one
    // blank.
    QString result = QString::number(qint64(std::trunc(AValue)));
    if (!FValueUnit.isEmpty())
        result += QLatin1Char(' ') + FValueUnit;
    return result;
}

void TGDSpinEdit::setValue(double AValue)
{
    // ParseValue runs before the new text is set, so an unreadable old text is repaired first.
    // Setting the text also fires textChanged, and through it Change and OnChange.
    const double old = ParseValue();
    setText(FormatValue(ClampValue(AValue)));
    // The comparison uses the requested value, not the clamped one.
    if (AValue != old) {
        ProgressBar->update();
        if (Form->isVisible())
            ShowTrackBar();
        emit OnChange(this);
    }
}

void TGDSpinEdit::setMinValue(double AValue)
{
    if (AValue == FMinValue)
        return;
    FMinValue = AValue;
    // Passing the larger of the current value and the new minimum through setValue re-clamps the
    // shown value to the new range.
    setValue(std::max(Value(), AValue));
    ProgressBar->update();
}

void TGDSpinEdit::setMaxValue(double AValue)
{
    if (AValue == FMaxValue)
        return;
    FMaxValue = AValue;
    setValue(std::min(Value(), AValue));
    ProgressBar->update();
}

void TGDSpinEdit::setGaugeMinValue(double AValue)
{
    if (AValue != FGaugeMinValue) {
        FGaugeMinValue = AValue;
        ProgressBar->update();
    }
}

void TGDSpinEdit::setGaugeMaxValue(double AValue)
{
    if (AValue != FGaugeMaxValue) {
        FGaugeMaxValue = AValue;
        ProgressBar->update();
    }
}

double TGDSpinEdit::IncrementGauge() const
{
    return ProgressBar->Increment();
}

void TGDSpinEdit::setIncrementGauge(double AValue)
{
    ProgressBar->setIncrement(AValue);
}

double TGDSpinEdit::GaugeAroundCenter() const
{
    return ProgressBar->GaugeAroundCenter();
}

void TGDSpinEdit::setGaugeAroundCenter(double AValue)
{
    ProgressBar->setGaugeAroundCenter(AValue);
}

void TGDSpinEdit::setValueUnit(const QString &AValue)
{
    FValueUnit = AValue;
    setValue(Value());
}

void TGDSpinEdit::setPrecision(int AValue)
{
    // Any negative value is stored as -1 and anything above 5 as 6, so 9 is stored as 6. A change
    // reformats the text.
    const int value = AValue < 0 ? -1 : (AValue > 5 ? 6 : AValue);
    if (value != FPrecision) {
        FPrecision = value;
        setValue(Value());
    }
}

QColor TGDSpinEdit::GuageBeginColor() const
{
    return ProgressBar->GuageBeginColor();
}

void TGDSpinEdit::setGuageBeginColor(const QColor &AValue)
{
    ProgressBar->setGuageBeginColor(AValue);
}

QColor TGDSpinEdit::GuageEndColor() const
{
    return ProgressBar->GuageEndColor();
}

void TGDSpinEdit::setGuageEndColor(const QColor &AValue)
{
    ProgressBar->setGuageEndColor(AValue);
}

void TGDSpinEdit::setTrackBarWidth(int AValue)
{
    // Width along the slider, limited to 50..300. It is applied the next time ShowTrackBar runs.
    FTrackBarWidth = std::clamp(AValue, 50, 300);
}

void TGDSpinEdit::setTrackBarOrientation(Qt::Orientation AValue)
{
    if (AValue != FTrackBarOrientation) {
        FTrackBarOrientation = AValue;
        ApplyTrackBarOrientation();
    }
}

void TGDSpinEdit::setTrackBarEnabled(bool AValue)
{
    if (AValue != FTrackBarEnabled) {
        FTrackBarEnabled = AValue;
        FSpeedButton->setVisible(AValue);
        pcLayout();
        update();
    }
}

void TGDSpinEdit::setGuageHeight(int AValue)
{
    if (AValue != FGuageHeight) {
        FGuageHeight = AValue;
        setMinimumHeight(GetMinHeight());
        pcLayout();
    }
}

void TGDSpinEdit::setEditorEnabled(bool AValue)
{
    FEditorEnabled = AValue;
    setAcceptDrops(fcIsEditAllowed());
}

// Enter runs this: text that is not a whole number, a unit included, is replaced by "0" before the
// range check.
void TGDSpinEdit::CheckText()
{
    bool isOk = false;
    const qint64 n = text().toLongLong(&isOk);
    setText(QString::number(isOk ? n : 0));
    const double value = Value();
    if (value < FMinValue || value > FMaxValue)
        setValue(ClampValue(value));
}

void TGDSpinEdit::UpDownClick(bool AisUp)
{
    setFocus(Qt::OtherFocusReason);
    const double value = Value();
    // A step that would reach or pass a limit lands on that limit, or on the opposite one when
    // wrapping. With 0..100 and increment 1, 99.5 steps up to 100.
    if (AisUp)
        setValue(value >= FMaxValue - FIncrement ? (FWrap ? FMinValue : FMaxValue)
                                                 : value + FIncrement);
    else
        setValue(value <= FMinValue + FIncrement ? (FWrap ? FMaxValue : FMinValue)
                                                 : value - FIncrement);
    pcSelectAllIfAuto();
    ProgressBar->update();
}

bool TGDSpinEdit::fcNoMouseHeld() const
{
    return QGuiApplication::mouseButtons() == Qt::NoButton;
}

void TGDSpinEdit::pcSelectAllIfAuto()
{
    if (FAutoSelect && fcNoMouseHeld())
        selectAll();
}

int TGDSpinEdit::GetMinHeight() const
{
    // With a 16 pixel font, a 16 pixel system font and a gauge of 5, this gives 4 + 16 + 4 + 5 + 3
    // = 32.
    const int borderHeight = 1;
    const int fontHeight = fontMetrics().height();
    const int systemHeight = QFontMetrics(QGuiApplication::font()).height();
    return 4 * borderHeight + fontHeight + std::min(systemHeight, fontHeight) / 4 + FGuageHeight +
           3;
}

void TGDSpinEdit::Change()
{
    // When a unit is set and the typed number ends in a digit, the text is reformatted so the unit
    // appears again. InChanging stops the textChanged fired by that rewrite from re-entering this
    // branch.
    if (!FValueUnit.isEmpty() && !InChanging) {
        const QString number = StripValueUnit(text());
        if (!number.isEmpty() && number.back().isDigit()) {
            const int caret = cursorPosition();
            InChanging = true;
            setValue(Value());
            InChanging = false;
            // The caret is put back where it was, limited to the length of the rewritten text.
            setCursorPosition(std::min<int>(caret, int(text().size())));
        }
    }
    ProgressBar->update();
    emit OnChange(this);
}

void TGDSpinEdit::resizeEvent(QResizeEvent *AEvent)
{
    QLineEdit::resizeEvent(AEvent);
    pcLayout();
}

void TGDSpinEdit::pcLayout()
{
    const int W = width();
    const int H = height();
    const int a = FTrackBarEnabled ? cTrackButtonWidth : 0;
    const int u = cUpDownWidth;
    // Client coordinates of the sunken edit, moved in by its frame.
    const int panelHeight = H - FGuageHeight - 5;
    // With the track button shown and a width of 80, the panel starts at 80 - 6 - 8 - 13 + 2 = 55
    // and is 22 wide.
    FPanel->setGeometry(W - 6 - u - a + cFrame, cFrame, u + a + 3 - 1, panelHeight);
    FUpDown->setGeometry(1, 1, u, panelHeight - 2);
    FSpeedButton->setGeometry(1 + u, 1, a, panelHeight - 2);
    ProgressBar->setGeometry(1 + cFrame, H - FGuageHeight - 5 + cFrame, W - 6, FGuageHeight);
    // Reserves the panel's width on the right and the gauge's height at the bottom, so typed text
    // never runs under them.
    setTextMargins(0, 0, FPanel->width(), FGuageHeight);
}

void TGDSpinEdit::keyPressEvent(QKeyEvent *AEvent)
{
    switch (AEvent->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Arrow keys step the value and are not passed on to the line edit.
        UpDownClick(AEvent->key() == Qt::Key_Up);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The key still goes on to the line edit after the check, so its own Enter handling runs
        // as usual.
        CheckText();
        break;
    default:
        break;
    }
    // Cut and paste shortcuts are swallowed when editing is not allowed; other typing keys still
    // pass.
    if ((AEvent->matches(QKeySequence::Cut) || AEvent->matches(QKeySequence::Paste)) &&
        !fcIsEditAllowed()) {
        AEvent->accept();
        return;
    }
    QLineEdit::keyPressEvent(AEvent);
}

void TGDSpinEdit::focusInEvent(QFocusEvent *AEvent)
{
    QLineEdit::focusInEvent(AEvent);
    pcSelectAllIfAuto();
}

void TGDSpinEdit::focusOutEvent(QFocusEvent *AEvent)
{
    // An out-of-range value is clamped before focus leaves.
    const double value = Value();
    if (value < FMinValue || value > FMaxValue)
        setValue(ClampValue(value));
    QLineEdit::focusOutEvent(AEvent);
}

void TGDSpinEdit::mousePressEvent(QMouseEvent *AEvent)
{
    // The X11 selection paste is a paste too.
    if (AEvent->button() == Qt::MiddleButton && !fcIsEditAllowed())
        return;
    QLineEdit::mousePressEvent(AEvent);
}

void TGDSpinEdit::contextMenuEvent(QContextMenuEvent *AEvent)
{
    // The menu is owned here and deleted when the function returns.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // Cut and paste are disabled by their action names when editing is not allowed. Entries the
    // line edit already disabled stay disabled.
    for (QAction *action : menu->actions())
        if (action->objectName() == QStringLiteral("edit-cut") ||
            action->objectName() == QStringLiteral("edit-paste"))
            action->setEnabled(action->isEnabled() && fcIsEditAllowed());
    menu->exec(AEvent->globalPos());
}

void TGDSpinEdit::ApplyTrackBarOrientation()
{
    TrackBar->setOrientation(FTrackBarOrientation);
    TrackBar->setTickPosition(FTrackBarOrientation == Qt::Horizontal ? QSlider::TicksAbove
                                                                     : QSlider::TicksLeft);
    // Vertical orientation swaps the sides: the track-bar width becomes the form's height.
    if (FTrackBarOrientation == Qt::Horizontal)
        Form->resize(FTrackBarWidth, FTrackBarHeight);
    else
        Form->resize(FTrackBarHeight, FTrackBarWidth);
}

void TGDSpinEdit::TrackButtonMouseDown(const QPoint &AGlobalPos)
{
    MoveFormToPoint = AGlobalPos;
    const QRect button = FSpeedButton->rect();
    // The form's corner goes one pixel below the button: its left edge for a horizontal slider,
    // its right edge for a vertical one.
    const QPoint corner =
        FTrackBarOrientation == Qt::Horizontal ? button.bottomLeft() : button.bottomRight();
    Form->move(FSpeedButton->mapToGlobal(corner + QPoint(0, 1)));
    ShowTrackBar();
}

void TGDSpinEdit::ShowTrackBar()
{
    // Maps the value onto 0..1000 over the min-max range. With 0..100, the value 25 gives 250. An
    // empty or reversed range is treated as 100 wide.
    double range = FMaxValue - FMinValue;
    if (range <= 0)
        range = 100;
    const int pos = std::min(1000, fcRoundHalfEven((Value() - FMinValue) * 1000 / range));
    // Qt's vertical slider already has its minimum at the bottom.
    TrackBar->setValue(pos);
    if (FTrackBarOrientation == Qt::Horizontal)
        Form->resize(FTrackBarWidth, Form->height());
    else
        Form->resize(Form->width(), FTrackBarWidth);
    // Focus returns to the edit and the selection is cleared before the form appears.
    setFocus(Qt::OtherFocusReason);
    deselect();
    Form->show();
}

namespace {

QRect fcSliderRect(QSlider *ASlider, QStyle::SubControl APart)
{
    QStyleOptionSlider option;
    option.initFrom(ASlider);
    option.orientation = ASlider->orientation();
    option.minimum = ASlider->minimum();
    option.maximum = ASlider->maximum();
    option.sliderPosition = ASlider->sliderPosition();
    option.sliderValue = ASlider->value();
    option.tickPosition = ASlider->tickPosition();
    option.tickInterval = ASlider->tickInterval();
    // For a vertical slider the option is upside down unless the slider is inverted, so the handle
    // rectangle matches the slider's drawing.
    option.upsideDown =
        ASlider->orientation() == Qt::Horizontal
            ? ASlider->invertedAppearance() != (ASlider->layoutDirection() == Qt::RightToLeft)
            : !ASlider->invertedAppearance();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return ASlider->style()->subControlRect(QStyle::CC_Slider, &option, APart, ASlider);
}

} // namespace

// Runs on the form's shown signal, after TrackButtonMouseDown stored the press point. With a press
// at x 500, the slider at x 10 in the form and a thumb from 60 and 10 wide, the form moves to 500
// - 10 - 60 - 5 = 425.
void TGDSpinEdit::PopupFormShow()
{
    // Slide the pop-up along the track so that the thumb's middle lies under the press point.
    const QRect thumb = fcSliderRect(TrackBar, QStyle::SC_SliderHandle);
    const QPoint sliderInForm = TrackBar->mapTo(Form, QPoint(0, 0));
    if (FTrackBarOrientation == Qt::Horizontal)
        Form->move(MoveFormToPoint.x() - sliderInForm.x() - thumb.left() - thumb.width() / 2,
                   Form->y());
    else
        Form->move(Form->x(),
                   MoveFormToPoint.y() - sliderInForm.y() - thumb.top() - thumb.height() / 2);
    // The button is held down for as long as the pop-up is showing.
    FSpeedButton->setDown(true);
}

void TGDSpinEdit::TrackButtonMouseMove(const QPoint &AGlobalPos)
{
    const QRect groove = fcSliderRect(TrackBar, QStyle::SC_SliderGroove)
                             .translated(TrackBar->mapToGlobal(QPoint(0, 0)));
    const QRect thumb = fcSliderRect(TrackBar, QStyle::SC_SliderHandle);
    int len, pos;
    // Measured from the thumb's middle, so a press without a move keeps the value.
    if (FTrackBarOrientation == Qt::Horizontal) {
        // The usable length is the groove minus the thumb. A groove of 130 and a thumb of 10 give
        // 120, and a point 65 past the groove's left edge gives 60, which is 50 on a 0..100 range.
        len = groove.width() - thumb.width();
        pos = AGlobalPos.x() - groove.left() - thumb.width() / 2;
    } else {
        len = groove.height() - thumb.height();
        // A vertical slider counts upward from the groove's bottom edge.
        pos = groove.bottom() - AGlobalPos.y() - thumb.height() / 2;
    }
    if (len <= 0)
        return;
    pos = std::clamp(pos, 0, len);
    double value = FMinValue + (FMaxValue - FMinValue) * pos / len;
    const double step = IncrementGauge();
    // A gauge increment snaps the value to its multiples: with a step of 5, 52 becomes 50.
    if (step > 0)
        value = fcRoundHalfEven(value / step) * step;
    setValue(value);
}

void TGDSpinEdit::TrackButtonMouseUp()
{
    Form->hide();
    FSpeedButton->setDown(false);
    FSpeedButton->setEnabled(false);
    FSpeedButton->setEnabled(true);
    pcSelectAllIfAuto();
}

bool TGDSpinEdit::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Only the track button is handled here; events for anything else go to the line edit's own
    // filter.
    if (AWatched != FSpeedButton)
        return QLineEdit::eventFilter(AWatched, AEvent);
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress: {
        auto *event = static_cast<QMouseEvent *>(AEvent);
        if (event->button() == Qt::LeftButton)
            TrackButtonMouseDown(event->globalPosition().toPoint());
        break;
    }
    case QEvent::MouseMove:
        // Moves count only while the pop-up is showing, meaning after a left press.
        if (Form->isVisible())
            TrackButtonMouseMove(static_cast<QMouseEvent *>(AEvent)->globalPosition().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(AEvent)->button() == Qt::LeftButton) {
            TrackButtonMouseUp();
            // The left release is consumed here, so the button's own release handling never runs.
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}
