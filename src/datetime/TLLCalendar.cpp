/*
 * Builds a month calendar from a TCalGrid day grid and child widgets around it. A title band holds
 * previous/next month buttons, a month label that opens a month menu, and a year box whose up/down
 * buttons show only while it has focus. Below the grid sit a comment line and a today line with a
 * drawn circle. The grid holds the date; after each date change UpdateTitle refreshes the labels
 * from it, and pcLayout scales fonts and geometry with the height. Colours live in FCalColors and
 * are copied to the grid and children on every paint, and FDontClose is raised while OnClick fires
 * or the month or year changes.
 */
#include "TLLCalendar.h"

#include "NQArc.h"
#include "NQFontFit.h"
#include "TWheelEdit.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace {

const QString cBaseFont = QStringLiteral("굴림");
constexpr int cMinSide = 135;
constexpr int cButtonSide = 18;
constexpr int cYearButtonWidth = 16;

QFont fcFont(int APointSize, bool AisBold)
{
    QFont font(cBaseFont);
    font.setPointSize(APointSize);
    font.setBold(AisBold);
    return font;
}

void pcSetColors(QWidget *AWidget, const QColor &AText, const QColor &ABack)
{
    QPalette pal = AWidget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, AText);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, ABack);
    if (pal != AWidget->palette())
        AWidget->setPalette(pal);
}

QToolButton *fcButton(QWidget *AParent, const QString &AText, int APointSize)
{
    auto *button = new QToolButton(AParent);
    button->setText(AText);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(fcFont(APointSize, false));
    return button;
}

bool fcIsEnter(int AKey)
{
    return AKey == Qt::Key_Return || AKey == Qt::Key_Enter;
}

} // namespace

TLLCalendar::TLLCalendar(QWidget *AParent) : QWidget(AParent)
{
    resize(200, 160);
    setMinimumSize(cMinSide, cMinSide);
    // Colours must exist first, because pcCreateParts copies them into the grid and applies them
    // to the children.
    FCalColors = std::make_unique<TMonthCalColors>(this);
    pcCreateParts();
    FTodayString = QStringLiteral("오늘 : ");
    pcUpdateTodayLine();
    // Emits OnClick during construction, before anything outside can have connected.
    setDate(NQDateTime::now());
    pcLayout();
    UpdateTitle();
}

void TLLCalendar::pcCreateParts()
{
    FGrid = new TCalGrid(this);
    FGrid->CalColors().Assign(*FCalColors);
    connect(FGrid, &TCalGrid::OnClick, this, &TLLCalendar::pcGridClick);
    connect(FGrid, &TCalGrid::OnDblClick, this, &TLLCalendar::OnDblClick);
    // Focus given to the calendar goes to the grid.
    setFocusProxy(FGrid);

    FLabelToday = new QLabel(this);
    FLabelToday->setAutoFillBackground(true);
    FLabelToday->setFont(fcFont(9, true));
    FLabelToday->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FLabelToday->setCursor(Qt::PointingHandCursor);

    FLabelCircle = new QLabel(this);
    FLabelCircle->setCursor(Qt::PointingHandCursor);

    FLabelComment = new QLabel(this);
    FLabelComment->setAutoFillBackground(true);
    FLabelComment->setFont(fcFont(9, false));
    FLabelComment->setAlignment(Qt::AlignCenter);

    FLabelMonth = new QLabel(this);
    FLabelMonth->setFont(fcFont(9, true));
    FLabelMonth->setCursor(Qt::PointingHandCursor);

    FYear = new TWheelEdit(this);
    FYear->setFrame(false);
    FYear->setFont(fcFont(9, true));
    FYear->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FYear->setMaxLength(4);

    FUp = fcButton(this, QStringLiteral("▲"), 6);
    FDown = fcButton(this, QStringLiteral("▼"), 6);
    // The year arrows stay hidden until the year box gains focus.
    FUp->hide();
    FDown->hide();
    FPrev = fcButton(this, QStringLiteral("◀"), 12);
    FNext = fcButton(this, QStringLiteral("▶"), 12);

    // Month stepping clears FDontClose after refreshing the title.
    connect(FPrev, &QToolButton::clicked, this, [this] {
        FGrid->MonthDown();
        UpdateTitle();
        FDontClose = false;
    });
    connect(FNext, &QToolButton::clicked, this, [this] {
        FGrid->MonthUp();
        UpdateTitle();
        FDontClose = false;
    });
    connect(FUp, &QToolButton::clicked, this, [this] { pcYearStep(true); });
    connect(FDown, &QToolButton::clicked, this, [this] { pcYearStep(false); });

    FMonthPopup = new QMenu(this);
    const QLocale locale;
    for (int k = 1; k <= 12; ++k) {
        QAction *action = FMonthPopup->addAction(locale.monthName(k, QLocale::LongFormat));
        // Each action captures its month number, 1..12, so a pick needs no lookup.
        connect(action, &QAction::triggered, this, [this, k] { pcMonthPicked(k); });
    }

    // The year box and the labels are handled through eventFilter: focus and keys for the year,
    // clicks for the labels.
    for (QObject *watched :
         {static_cast<QObject *>(FYear), static_cast<QObject *>(FLabelMonth),
          static_cast<QObject *>(FLabelToday), static_cast<QObject *>(FLabelCircle),
          static_cast<QObject *>(FLabelComment)})
        watched->installEventFilter(this);
    FLabelToday->setObjectName(QStringLiteral("FLabelToday"));
    FLabelCircle->setObjectName(QStringLiteral("FLabelCircle"));
    FLabelComment->setObjectName(QStringLiteral("FLabelComment"));
    FLabelMonth->setObjectName(QStringLiteral("FLabelMonth"));
    FYear->setObjectName(QStringLiteral("FYear"));
    FUp->setObjectName(QStringLiteral("FUp"));
    FDown->setObjectName(QStringLiteral("FDown"));
    FPrev->setObjectName(QStringLiteral("FPrev"));
    FNext->setObjectName(QStringLiteral("FNext"));
    pcApplyColors();
}

TDateTime TLLCalendar::Date() const
{
    return NQDateTime::wholeDay(FGrid->Date());
}

void TLLCalendar::setDate(TDateTime AValue)
{
    // Emits OnClick even when the date does not change.
    FGrid->setDate(AValue);
    FGrid->update();
    UpdateTitle();
    emit OnClick(this);
}

TDateTime TLLCalendar::MinDate() const
{
    // Returns 0 when the grid has not been created.
    return FGrid ? FGrid->MinDate() : 0;
}

void TLLCalendar::setMinDate(TDateTime AValue)
{
    FGrid->setMinDate(AValue);
}

TDateTime TLLCalendar::MaxDate() const
{
    return FGrid ? FGrid->MaxDate() : 0;
}

void TLLCalendar::setMaxDate(TDateTime AValue)
{
    FGrid->setMaxDate(AValue);
}

void TLLCalendar::setCalColors(const TMonthCalColors &AValue)
{
    FCalColors->Assign(AValue);
    update();
}

void TLLCalendar::setWeekNumbers(bool AValue)
{
    FWeekNumbers = AValue;
    FGrid->setWeekNumbers(AValue);
}

void TLLCalendar::setShowToday(bool AValue)
{
    FShowToday = AValue;
    pcLayout();
    update();
}

void TLLCalendar::setShowTodayCircle(bool AValue)
{
    FShowTodayCircle = AValue;
    FGrid->setShowTodayCircle(AValue);
    pcLayout();
    update();
}

bool TLLCalendar::BoldSundays() const
{
    return FGrid->BoldSundays();
}

void TLLCalendar::setBoldSundays(bool AValue)
{
    FGrid->setBoldSundays(AValue);
}

bool TLLCalendar::BoldSatuderDays() const
{
    return FGrid->BoldSaturdays();
}

void TLLCalendar::setBoldSatuderDays(bool AValue)
{
    FGrid->setBoldSaturdays(AValue);
}

void TLLCalendar::setTodayString(const QString &AValue)
{
    FTodayString = AValue;
    pcUpdateTodayLine();
}

void TLLCalendar::pcUpdateTodayLine()
{
    // Runs only from the constructor and setTodayString, so the shown date is the date of the last
    // such call.
    const QDate today = NQDateTime::currentDateTime().date();
    FLabelToday->setText(QStringLiteral(" ") + FTodayString +
                         QLocale().toString(today, QLocale::ShortFormat));
}

void TLLCalendar::setMultiSelect(bool)
{
    // The argument is ignored and multi-select stays off.
    FMultiSelect = false;
}

void TLLCalendar::setOnGetMonthInfo(GetMonthInfoFunc AValue)
{
    // Keeps its own copy of the callback, which ResetToDefault clears, and moves the other copy
    // into the grid.
    FOnGetMonthInfo = AValue;
    FGrid->setOnGetMonthInfo(std::move(AValue));
}

QString TLLCalendar::Comment() const
{
    return FGrid->Comment();
}

bool TLLCalendar::IsBold() const
{
    return FGrid->IsBold();
}

void TLLCalendar::ResetToDefault()
{
    FOnGetMonthInfo = nullptr;
    FGrid->ResetToDefault();
}

void TLLCalendar::GoToday()
{
    setDate(NQDateTime::now());
}

void TLLCalendar::UpdateTitle()
{
    const QDate date = NQDateTime::toDate(FGrid->Date());
    const QString comment = FGrid->Comment();
    // A comment for the day is followed by the day number, so "X" on the 5th reads "X (5.)". With
    // no comment the label is blank.
    FLabelComment->setText(comment.isEmpty()
                               ? QString()
                               : comment + QStringLiteral(" (") + QString::number(date.day()) +
                                     QStringLiteral(".)"));
    FLabelMonth->setText(QLocale().monthName(date.month(), QLocale::LongFormat));
    // The month label is sized to its text plus 2 pixels.
    FLabelMonth->resize(QFontMetrics(FLabelMonth->font()).horizontalAdvance(FLabelMonth->text()) +
                            2,
                        FLabelMonth->height());
    // The year is zero-padded to four digits, so 987 shows as "0987".
    FYear->setText(QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')));
    // Month and year are centred together with a 4 pixel gap. With a width of 200, a label of 40
    // and a year box of 45, x is (200 - 40 - 45 - 4) / 2 = 55.
    const int x = (width() - FLabelMonth->width() - FYear->width() - 4) / 2;
    FLabelMonth->move(x, FLabelMonth->y());
    FYear->move(x + FLabelMonth->width() + 4, FYear->y());
    FUp->move(FYear->geometry().right() + 1, FUp->y());
    FDown->move(FUp->x(), FDown->y());
}

void TLLCalendar::resizeEvent(QResizeEvent *)
{
    pcLayout();
}

void TLLCalendar::pcLayout()
{
    const int W = width();
    const int H = height();

    // The arrow font grows with the height but is at least 12: a height of 160 gives 12, and 300
    // gives 20.
    const int s = std::max(12, H / 15);
    for (QToolButton *button : {FPrev, FNext}) {
        QFont font = button->font();
        font.setPointSize(s);
        button->setFont(font);
    }
    const int buttonHeight = s + 6;
    const int buttonWidth = std::max(cButtonSide, buttonHeight);
    FPrev->setGeometry(2, 1, buttonWidth, buttonHeight);
    FNext->setGeometry(W - buttonWidth - 1, 1, buttonWidth, buttonHeight);
    // Height of the title band; the grid starts here.
    const int hb = buttonHeight + 2;

    QFont yearFont = font();
    yearFont.setPixelSize(s);
    // The year box is sized for four digits at the title font size, plus 9 pixels.
    const int w = QFontMetrics(yearFont).horizontalAdvance(QStringLiteral("9999"));

    // Title and bottom text rows grow with the height but are at least 15 pixels.
    const int t = std::max(15, H / 20);
    FLabelMonth->setFont(fcFontForCellHeight(FLabelMonth->font(), t));
    const int labelWidth =
        QFontMetrics(FLabelMonth->font()).horizontalAdvance(FLabelMonth->text()) + 2;
    const int labelHeight = t + 5;
    QFont editFont = FYear->font();
    editFont.setFamily(font().family());
    FYear->setFont(fcFontForCellHeight(editFont, t));

    const int x = (W - labelWidth - (w + 9) - 4) / 2;
    const int labelTop = (hb - labelHeight) / 2 + 3;
    FLabelMonth->setGeometry(x, labelTop, labelWidth, labelHeight);
    FYear->setGeometry(x + labelWidth + 4, labelTop, w + 9, labelHeight - 4);

    const QRect year = FYear->geometry();
    FUp->setGeometry(year.right() + 1, year.top(), cYearButtonWidth, year.height() / 2);
    FDown->setGeometry(year.right() + 1, FUp->geometry().bottom(), cYearButtonWidth,
                       year.height() - FUp->height());

    int ht = 0;
    if (FShowToday) {
        FLabelToday->setFont(fcFontForCellHeight(FLabelToday->font(), t - 1));
        ht = QFontMetrics(FLabelToday->font()).height();
        // With the circle shown, the today text starts at x 25, leaving the area to its left for
        // the circle.
        if (FShowTodayCircle)
            FLabelToday->setGeometry(25, H - ht - 1, W - 26, ht);
        else
            FLabelToday->setGeometry(1, H - ht - 1, W - 2, ht);
    } else {
        // A hidden today line keeps a zero height at the bottom, so ht stays 0 and the comment
        // sits on the bottom edge.
        FLabelToday->setGeometry(FShowTodayCircle ? 25 : 1, H - 1, W - 2, 0);
    }
    FLabelToday->setVisible(FShowToday);

    FLabelComment->setFont(fcFontForCellHeight(FLabelComment->font(), t));
    const int hc = QFontMetrics(FLabelComment->font()).height();
    // The comment sits just above the today line.
    FLabelComment->setGeometry(1, H - hc - ht - 1, W - 2, hc);

    const QRect today = FLabelToday->geometry();
    if (FShowTodayCircle && FShowToday)
        FLabelCircle->setGeometry(1, today.top(), today.left() - 2, ht);
    else
        FLabelCircle->setGeometry(1, today.top(), today.left() - 2, 0);
    FLabelCircle->setVisible(FShowTodayCircle && FShowToday);

    // The grid fills what is left between the title band and the two bottom lines.
    FGrid->setGeometry(1, hb, W - 2, H - hb - ht - hc);
    UpdateTitle();
}

void TLLCalendar::pcApplyColors()
{
    FGrid->CalColors().Assign(*FCalColors);
    const TMonthCalColors &c = *FCalColors;
    for (QWidget *w :
         {static_cast<QWidget *>(FPrev), static_cast<QWidget *>(FNext), static_cast<QWidget *>(FUp),
          static_cast<QWidget *>(FDown), static_cast<QWidget *>(FLabelMonth)})
        pcSetColors(w, c.TitleTextColor(), c.TitleBackColor());
    // While the year is being edited it keeps the application's edit colours.
    if (!FisYearEditing)
        pcSetColors(FYear, c.TitleTextColor(), c.TitleBackColor());
    pcSetColors(FLabelComment, c.HighlightColor(), c.CommentBackColor());
    pcSetColors(FLabelToday, c.TextColor(), c.BackColor());
}

void TLLCalendar::paintEvent(QPaintEvent *)
{
    // Colours are copied to the grid and children on every paint, so changes made to FCalColors
    // show at the next repaint.
    pcApplyColors();
    const TMonthCalColors &c = *FCalColors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The whole area is filled with the border colour; the children are inset by 1, which leaves a
    // one-pixel border.
    painter.fillRect(rect(), c.BorderColor());

    // The title band.
    painter.setPen(c.TitleBackColor());
    painter.setBrush(c.TitleBackColor());
    painter.drawRect(QRect(QPoint(1, 1), QPoint(width() - 2, FGrid->y() - 1)));

    if (FShowTodayCircle && FShowToday) {
        const QRect today = FLabelToday->geometry();
        const int L = 1;
        const int T = today.top();
        const int R = today.left() + 1;
        const int B = T + today.height() + 1;
        // The area left of the today text gets the background colour before the circle is drawn on
        // it.
        painter.fillRect(QRect(QPoint(L, T), QPoint(R - 1, B - 1)), c.BackColor());
        const int px = QFontInfo(font()).pixelSize();
        painter.setBrush(Qt::NoBrush);
        // The pen width is a quarter of the font's pixel size, at least 1: 12 pixels give 3.
        painter.setPen(QPen(c.CircleColor(), std::max(1, px / 4)));
        pcDrawArc(painter, L + 4, T + 1, R - 2, B - 2, QPoint(L, T + 5), QPoint(R - 5, B));
        pcDrawArc(painter, L - 20, T + 1, R - 2, B, QPoint(R, B), QPoint(L + 6, T));
    }
}

void TLLCalendar::changeEvent(QEvent *AEvent)
{
    // Only the font family is passed to the grid and labels, so their sizes and weight stay. The
    // FGrid check skips this until the child widgets exist.
    if (AEvent->type() == QEvent::FontChange && FGrid) {
        const QString family = font().family();
        FGrid->setCanvasFontFamily(family);
        for (QWidget *w :
             {static_cast<QWidget *>(FLabelMonth), static_cast<QWidget *>(FYear),
              static_cast<QWidget *>(FLabelToday), static_cast<QWidget *>(FLabelComment)}) {
            QFont f = w->font();
            f.setFamily(family);
            w->setFont(f);
        }
        pcLayout();
    }
    QWidget::changeEvent(AEvent);
}

void TLLCalendar::pcGridClick()
{
    UpdateTitle();
    const bool old = FDontClose;
    // While OnClick is emitted, FDontClose also reflects the grid's DontFire; it is restored
    // afterwards.
    FDontClose = FGrid->DontFire() || FDontClose;
    emit OnClick(this);
    FDontClose = old;
}

void TLLCalendar::pcMonthPicked(int AMonth)
{
    const bool old = FDontClose;
    FDontClose = true;
    const QDate cur = NQDateTime::toDate(FGrid->Date());
    int day = cur.day();
    // Moves the day back until it exists in the picked month, so 31 January becomes 28 February in
    // 2023.
    while (day > 1 && !QDate::isValid(cur.year(), AMonth, day))
        --day;
    const QDate target(cur.year(), AMonth, day);
    if (target.isValid())
        FGrid->setDate(NQDateTime::fromDate(target));
    FDontClose = old;
}

void TLLCalendar::pcYearStep(bool AisUp)
{
    const bool old = FDontClose;
    FDontClose = true;
    // If the grid refuses the year step, the year box shows the grid's year again.
    if (!(AisUp ? FGrid->YearUp() : FGrid->YearDown()))
        pcResetYearText();
    FDontClose = old;
    // While editing, the whole year is selected again so typing replaces it.
    if (FisYearEditing)
        FYear->selectAll();
}

void TLLCalendar::pcResetYearText()
{
    const QDate cur = NQDateTime::toDate(FGrid->Date());
    FYear->setText(QStringLiteral("%1").arg(cur.year(), 4, 10, QLatin1Char('0')));
}

void TLLCalendar::pcYearEditEnter()
{
    FisYearEditing = true;
    const QPalette app = QApplication::palette();
    // While editing, the year box uses the application's normal edit colours instead of the title
    // colours.
    pcSetColors(FYear, app.color(QPalette::Text), app.color(QPalette::Base));
    // After the press that placed the caret.
    QTimer::singleShot(0, FYear, [this] { FYear->selectAll(); });
    FUp->show();
    FDown->show();
}

void TLLCalendar::pcYearEditLeave()
{
    FisYearEditing = false;
    pcSetColors(FYear, FCalColors->TitleTextColor(), FCalColors->TitleBackColor());
    const QDate cur = NQDateTime::toDate(FGrid->Date());
    bool isNumber = false;
    const int year = FYear->text().trimmed().toInt(&isNumber);
    const QDate target(year, cur.month(), cur.day());
    // The typed year counts only if it is 1..9999 and keeps the current month and day valid: 29
    // February typed with 2023 is refused and the old year is shown again.
    if (isNumber && year >= 1 && year <= 9999 && target.isValid())
        FGrid->setDate(NQDateTime::fromDate(target));
    else
        pcResetYearText();
    FUp->hide();
    FDown->hide();
}

bool TLLCalendar::pcYearEditKey(QKeyEvent *AEvent, bool AisPress)
{
    const int key = AEvent->key();
    if (AisPress) {
        // Key presses step the year; Enter and Escape presses are consumed, and the releases act
        // on them.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            pcYearStep(key == Qt::Key_Up);
            return true;
        }
        // Keep Enter and Escape from reaching a dialog's default and cancel buttons.
        return fcIsEnter(key) || key == Qt::Key_Escape;
    }
    if (fcIsEnter(key)) {
        // Moving focus to the grid ends editing, so pcYearEditLeave applies the typed year.
        FGrid->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key == Qt::Key_Escape) {
        // The old year is restored before focus leaves, so pcYearEditLeave sees no change.
        pcResetYearText();
        FGrid->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        FYear->selectAll();
        return true;
    }
    return false;
}

bool TLLCalendar::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    const QEvent::Type type = AEvent->type();
    // The year box's events are passed on after handling, except key events, which pcYearEditKey
    // may consume.
    if (AWatched == FYear) {
        switch (type) {
        case QEvent::FocusIn:
            pcYearEditEnter();
            break;
        case QEvent::FocusOut:
            pcYearEditLeave();
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return pcYearEditKey(static_cast<QKeyEvent *>(AEvent), type == QEvent::KeyPress);
        default:
            break;
        }
        return false;
    }
    const bool isPress = type == QEvent::MouseButtonPress &&
                         static_cast<QMouseEvent *>(AEvent)->button() == Qt::LeftButton;
    if (AWatched == FLabelMonth && isPress) {
        // A left press on the month label opens the month menu at the pointer.
        FMonthPopup->popup(QCursor::pos());
        return true;
    }
    if ((AWatched == FLabelToday || AWatched == FLabelCircle) && isPress) {
        GoToday();
        return true;
    }
    // A double-click on the comment line, or a left press on the today line or circle, jumps to
    // today.
    if (AWatched == FLabelComment && type == QEvent::MouseButtonDblClick) {
        GoToday();
        return true;
    }
    return false;
}
