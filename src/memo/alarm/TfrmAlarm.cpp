/*
 * A dialog that edits one alarm record. fcExecute builds it and pcFill copies the record into the
 * controls; only on acceptance does pcStoreTo write the controls back and the optional callback
 * save the record. All controls sit at fixed pixel positions in a fixed-size window: a painted
 * strip on the left, a white area with the mode, display, date, time and sound groups, and a
 * bottom strip holding the summary line and the buttons. The chosen mode enables or disables the
 * dependent controls, and any change of mode, date or time rewrites the summary. A one-second
 * timer moves the analog clock only while the dialog is shown, and an optional player engine
 * previews the sound and its volume; done stops both.
 */
#include "TfrmAlarm.h"

#include "NQAlarmPictures.h"
#include "NQAlarmSummary.h"
#include "TGDSpinEdit.h"
#include "TLLCalendar.h"
#include "TNQClock.h"
#include "NQMessageBox.h"
#include "TNQRadioGroup.h"
#include "TNQPlayerEngine.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <cmath>

namespace {

// This matches the strip picture's 150-unit design width, so the strip is drawn without horizontal
// stretch.
constexpr int cStripWidth = 150;
constexpr int cBottomHeight = 41;
constexpr int cClockInterval = 1000;

// The order here gives the radio indexes that become TAlarm::nMode. NQAlarmSummary uses the same
// numbering: 0 is no alarm, 1 to 6 run from once to yearly. Any reordering must keep in step with
// its tails and ciModeCount.
const QStringList clstModes = {
    QStringLiteral("알림 사용 안함"), QStringLiteral("한번만 알림"), QStringLiteral("매시 알림"),
    QStringLiteral("매일 알림"),      QStringLiteral("매주 알림"),   QStringLiteral("매달 알림"),
    QStringLiteral("매년 알림"),
};
const QStringList clstDisplayTypes = {QStringLiteral("깜박임"), QStringLiteral("메모 진동"),
                                      QStringLiteral("변화없음")};
const QStringList clstSoundFilters = {
    QStringLiteral("All Media file (*.mp3 *.ogg *.wma *.wav)"),
    QStringLiteral("MPEG-1 Audio Layer 3 (*.mp3)"),
    QStringLiteral("Ogg Vorbis (*.ogg)"),
    QStringLiteral("Windows Media Audio (*.wma)"),
    QStringLiteral("Wave (*.wav)"),
};

// The folder the last sound file came from, as the shared open dialog would remember it.
QString &lastSoundFolder()
{
    // This lives for the whole process, shared by every alarm dialog. It stays empty until the
    // first accepted pick, and btnSoundClick falls back to the home folder while it is empty.
    static QString folder;
    return folder;
}

// Tahoma 9 pt where it exists; the Korean desktop font otherwise.
QFont fcDialogFont()
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("Tahoma"), QStringLiteral("NanumGothic"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(9);
    return font;
}

void pcSetBackground(QWidget *AWidget, const QColor &AColor)
{
    QPalette pal = AWidget->palette();
    pal.setColor(QPalette::Window, AColor);
    AWidget->setPalette(pal);
    AWidget->setBackgroundRole(QPalette::Window); // buttons would fill with the button colour
    // Without autofill, the widget would not paint the Window colour at all and would show its
    // parent through.
    AWidget->setAutoFillBackground(true);
}

int fcTrunc(double AValue)
{
    // The spin edits hold doubles. Truncation toward zero turns 7.9 into hour 7, never 8.
    return int(std::trunc(AValue));
}

// Every numeric field here counts whole steps from 0 to AMax, with the gauge's range matched to
// it: 23 for hours, 59 for minutes, 10000 for volume.
TGDSpinEdit *fcSpinEdit(QWidget *AParent, double AMax)
{
    auto *edit = new TGDSpinEdit(AParent);
    edit->setMinValue(0);
    edit->setMaxValue(AMax);
    edit->setGaugeMaxValue(AMax);
    edit->setIncrement(1);
    edit->setEditorEnabled(false);
    return edit;
}

} // namespace

TfrmAlarm::TfrmAlarm(TNQPlayerEngine *AEngine, QWidget *AParent)
    : QDialog(AParent), FEngine(AEngine)
{
    setWindowTitle(QStringLiteral("알림설정창"));
    // A fixed dialog: title and close box only, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(fcDialogFont());
    setFixedSize(ciClientWidth, ciClientHeight);
    // Controls must exist before they are connected, and everything starts disabled. pcFill later
    // enables controls to suit the record's mode.
    pcCreateControls();
    pcConnectControls();
    pcEnableAlarmControls(false);
}

TfrmAlarm::~TfrmAlarm() = default;

// The dialog lives only for this call. The callback runs only after an accept and after pcStoreTo,
// and an empty callback is skipped. On reject, the function returns false and only pcFill's change
// to the record stands.
bool TfrmAlarm::fcExecute(TAlarm &alarm_ref, TNQPlayerEngine *AEngine, const TSaveAlarm &ASaveAlarm)
{
    TfrmAlarm frmAlarm(AEngine);
    frmAlarm.pcFill(alarm_ref);
    if (frmAlarm.exec() != QDialog::Accepted)
        return false;
    frmAlarm.pcStoreTo(alarm_ref);
    if (ASaveAlarm)
        ASaveAlarm(alarm_ref);
    return true;
}

void TfrmAlarm::pcCreateControls()
{
    imgAlarm = new QLabel(this);
    imgAlarm->setGeometry(0, 0, cStripWidth, ciClientHeight - cBottomHeight);
    // The strip is painted once, at the dialog's pixel ratio at creation time. The upper area
    // takes the window height minus the 41-pixel bottom strip.
    imgAlarm->setPixmap(NQAlarmPictures::fcStripPicture(imgAlarm->size(), devicePixelRatioF()));

    QWidget *client = fcCreateClientArea(this);
    client->setGeometry(cStripWidth, 0, ciClientWidth - cStripWidth,
                        ciClientHeight - cBottomHeight);
    QWidget *bottom = fcCreateBottomStrip(this);
    bottom->setGeometry(0, ciClientHeight - cBottomHeight, ciClientWidth, cBottomHeight);

    tmrAlarm = new QTimer(this);
    // The timer is only configured here. showEvent starts it and hideEvent stops it.
    tmrAlarm->setInterval(cClockInterval);
}

QWidget *TfrmAlarm::fcCreateClientArea(QWidget *AParent)
{
    auto *client = new QWidget(AParent);
    pcSetBackground(client, Qt::white);

    grpAlarmType = new TNQRadioGroup(QStringLiteral("알림 형태"), clstModes, client);
    grpAlarmType->setGeometry(8, 8, 117, 193);
    // This runs before pcConnectControls, so the clicked signal it emits reaches no handler yet.
    grpAlarmType->setItemIndex(0);
    grpAlarmDisplayType =
        new TNQRadioGroup(QStringLiteral("알림 표시 형태"), clstDisplayTypes, client);
    grpAlarmDisplayType->setGeometry(8, 204, 117, 101);
    grpAlarmDisplayType->setItemIndex(0);

    auto *grpDate = new QGroupBox(QStringLiteral("날짜"), client);
    grpDate->setGeometry(132, 8, 217, 193);
    dt = new TLLCalendar(grpDate);
    dt->setObjectName(QStringLiteral("dt"));
    dt->setGeometry(8, 21, 200, 160);
    TMonthCalColors &colors = dt->CalColors();
    const QColor window = palette().color(QPalette::Base);
    colors.SetColor(TMonthCalColors::TitleTextColorIndex, window);
    colors.SetColor(TMonthCalColors::MonthBackColorIndex, window);
    colors.SetColor(TMonthCalColors::HighlightColorIndex, Qt::red);
    colors.SetColor(TMonthCalColors::BorderColorIndex, Qt::black);
    colors.SetColor(TMonthCalColors::CommentBackColorIndex, QColor(0xD7, 0xDC, 0xE1));
    dt->setCalColors(colors);
    dt->setWeekNumbers(true);
    dt->setBoldSundays(true);
    dt->setBoldSatuderDays(true);
    dt->setShowToday(true);
    dt->setShowTodayCircle(true);
    dt->setTodayString(QStringLiteral("오늘 : "));
    dt->setMultiSelect(false);
    // The calendar paints its own colours whether enabled or not: a white veil fades it
    // while it is off.
    FCalendarVeil = new QWidget(grpDate);
    // The veil copies the calendar's geometry once. If the calendar moves, the veil must move with
    // it. pcEnableAlarmControls shows the veil and raises it above the calendar.
    FCalendarVeil->setGeometry(dt->geometry());
    pcSetBackground(FCalendarVeil, QColor(255, 255, 255, 150));
    FCalendarVeil->hide();

    fcCreateTimeGroup(client)->setGeometry(355, 8, 204, 297);
    fcCreateSoundGroup(client)->setGeometry(132, 208, 217, 97);

    // The check box stands on the sound group's top edge, hiding that stretch of the frame.
    chkUseAlarmSound = new QCheckBox(QStringLiteral("소리 사용"), client);
    pcSetBackground(chkUseAlarmSound, Qt::white);
    chkUseAlarmSound->move(140, 201);
    chkUseAlarmSound->resize(chkUseAlarmSound->sizeHint());
    chkUseAlarmSound->raise();
    return client;
}

QWidget *TfrmAlarm::fcCreateTimeGroup(QWidget *AParent)
{
    auto *grpTime = new QGroupBox(QStringLiteral("시간"), AParent);
    pcSetBackground(grpTime, Qt::white);

    imgBack = new QLabel(grpTime);
    // The label is exactly the face's 200 by 200 design size. The clock widget placed next sits
    // over the dial inside it.
    imgBack->setGeometry(2, 16, 200, 200);
    imgBack->setPixmap(NQAlarmPictures::fcClockFace(imgBack->size(), devicePixelRatioF()));

    NQClock = new TNQClock(grpTime);
    NQClock->setGeometry(22, 35, 161, 166);
    NQClock->setPointOneMinute(true);
    NQClock->setPointFiveMinute(true);
    NQClock->setVisibleSecond(true);
    NQClock->setVisibleAlarm(true);
    NQClock->setColorHour(Qt::red);
    NQClock->setColorMinute(Qt::blue);
    NQClock->setColorSecond(Qt::magenta);
    NQClock->setColorAlarm(Qt::yellow);
    NQClock->setColor1Point(Qt::black);
    NQClock->setColor5Point(Qt::green);

    lblAP = new QLabel(grpTime);
    QFont bold = font();
    bold.setBold(true);
    lblAP->setFont(bold);
    lblAP->setAlignment(Qt::AlignCenter);
    lblAP->setGeometry(30, 227, 145, 18);

    gdsHour = fcSpinEdit(grpTime, 23);
    gdsHour->setGeometry(22, 253, 62, 28);
    lblHour = new QLabel(QStringLiteral("시"), grpTime);
    lblHour->setGeometry(88, 253, 16, 24);
    gdsMinute = fcSpinEdit(grpTime, 59);
    gdsMinute->setGeometry(108, 253, 62, 28);
    lblMinute = new QLabel(QStringLiteral("분"), grpTime);
    lblMinute->setGeometry(174, 253, 16, 24);
    return grpTime;
}

QWidget *TfrmAlarm::fcCreateSoundGroup(QWidget *AParent)
{
    grpSound = new QGroupBox(AParent);
    pcSetBackground(grpSound, Qt::white);

    lblSound = new QLabel(QStringLiteral("파일 : "), grpSound);
    lblSound->setGeometry(10, 22, 40, 24);
    edtSound = new QLineEdit(grpSound);
    edtSound->setGeometry(52, 22, 124, 24);
    btnSound = new QPushButton(QStringLiteral("..."), grpSound);
    btnSound->setGeometry(180, 22, 28, 24);
    btnSound->setAutoDefault(false);
    btnSound->setToolTip(QStringLiteral("알림파일 불러오기"));

    lblSoundVolumn = new QLabel(QStringLiteral("볼륨 : "), grpSound);
    lblSoundVolumn->setGeometry(10, 56, 40, 24);
    edtSoundVolumn = fcSpinEdit(grpSound, 10000);
    edtSoundVolumn->setGeometry(52, 54, 74, 28);
    qint32 nVolume = 0;
    // The volume field is set only when an engine exists and GetVolumn returns 0; otherwise it
    // stays at 0. No handler is connected yet, so nothing is written back to the engine.
    if (FEngine && FEngine->GetVolumn(nVolume) == 0)
        edtSoundVolumn->setValue(nVolume);
    btnSoundPlay = new QPushButton(QStringLiteral("재생"), grpSound);
    btnSoundPlay->setGeometry(130, 55, 38, 26);
    btnSoundPlay->setAutoDefault(false);
    btnSoundStop = new QPushButton(QStringLiteral("정지"), grpSound);
    btnSoundStop->setGeometry(170, 55, 38, 26);
    btnSoundStop->setAutoDefault(false);
    return grpSound;
}

QWidget *TfrmAlarm::fcCreateBottomStrip(QWidget *AParent)
{
    auto *bottom = new QWidget(AParent);
    pcSetBackground(bottom, QColor(246, 244, 239));
    auto *line = new QFrame(bottom);
    line->setGeometry(0, 0, ciClientWidth, 1);
    pcSetBackground(line, QColor(218, 212, 198));

    lblAlarm = new QLabel(bottom);
    lblAlarm->setGeometry(12, 12, 505, 18);
    QPalette pal = lblAlarm->palette();
    pal.setColor(QPalette::WindowText, QColor(40, 56, 96));
    lblAlarm->setPalette(pal);

    btnOK = new QPushButton(QStringLiteral("확인"), bottom);
    btnOK->setGeometry(548, 8, 78, 26);
    // OK is the default button, so Enter accepts. The other buttons turn off autoDefault so that
    // focusing them does not take Enter away from OK.
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("취소"), bottom);
    btnCancel->setGeometry(632, 8, 78, 26);
    btnCancel->setAutoDefault(false);
    return bottom;
}

void TfrmAlarm::pcConnectControls()
{
    connect(grpAlarmType, &TNQRadioGroup::clicked, this, &TfrmAlarm::grpAlarmTypeClick);
    connect(chkUseAlarmSound, &QCheckBox::toggled, this, &TfrmAlarm::chkUseAlarmSoundClick);
    connect(dt, &TLLCalendar::OnClick, this, &TfrmAlarm::pcDisplayAlarm);
    // The tag tells gdsTimeChange which clock alarm hand to move: 0 for the hour, 1 for the
    // minute.
    connect(gdsHour, &TGDSpinEdit::OnChange, this, [this] { gdsTimeChange(0); });
    connect(gdsMinute, &TGDSpinEdit::OnChange, this, [this] { gdsTimeChange(1); });
    connect(tmrAlarm, &QTimer::timeout, this, &TfrmAlarm::tmrAlarmTimer);
    connect(btnSound, &QPushButton::clicked, this, &TfrmAlarm::btnSoundClick);
    connect(btnSoundPlay, &QPushButton::clicked, this, &TfrmAlarm::btnSoundPlayClick);
    connect(btnSoundStop, &QPushButton::clicked, this, &TfrmAlarm::btnSoundStopClick);
    connect(edtSoundVolumn, &TGDSpinEdit::OnChange, this, &TfrmAlarm::edtSoundVolumnChange);
    // Both buttons go through accept or reject, and so through done, which ends any preview.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAlarm::pcFill(TAlarm &alarm_ref)
{
    // A record that never had a date starts from now; the memo keeps that even on "취소".
    if (NQDateTime::wholeDay(alarm_ref.dt) == 0)
        alarm_ref.dt = NQDateTime::now();
    // A stored mode with no matching item leaves every button unchecked, and ItemIndex then
    // returns -1.
    grpAlarmType->setItemIndex(alarm_ref.nMode);
    dt->setDate(alarm_ref.dt);
    const QTime time = NQDateTime::toQDateTime(alarm_ref.dt).time();
    grpAlarmDisplayType->setItemIndex(alarm_ref.nDisplayType);
    gdsHour->setValue(time.hour());
    gdsMinute->setValue(time.minute());
    chkUseAlarmSound->setChecked(alarm_ref.isEnableSound);
    edtSound->setText(alarm_ref.strSoundFile);
    // Settle every dependent control the way user actions would leave it: an unchanged
    // value above ran no handler.
    grpAlarmTypeClick();
    gdsTimeChange(0);
    gdsTimeChange(1);
}

void TfrmAlarm::pcStoreTo(TAlarm &alarm_ref)
{
    // A group left without a choice (a stored value it has no item for) keeps the value.
    if (grpAlarmType->ItemIndex() >= 0)
        alarm_ref.nMode = grpAlarmType->ItemIndex();
    // Seconds are dropped. A record at 14:37:52 accepted unchanged is stored as 14:37:00 on the
    // calendar's date.
    const QTime time(fcTrunc(gdsHour->Value()), fcTrunc(gdsMinute->Value()));
    alarm_ref.dt = NQDateTime::fromQDateTime(QDateTime(NQDateTime::toDate(dt->Date()), time));
    if (grpAlarmDisplayType->ItemIndex() >= 0)
        alarm_ref.nDisplayType = grpAlarmDisplayType->ItemIndex();
    alarm_ref.isEnableSound = chkUseAlarmSound->isChecked();
    alarm_ref.strSoundFile = edtSound->text();
}

void TfrmAlarm::pcEnableAlarmControls(bool AisOn)
{
    // grpAlarmType is left out of this list, so a mode can always be chosen again to turn the rest
    // back on.
    for (QWidget *control : std::initializer_list<QWidget *>{
             lblHour, lblMinute, dt, gdsHour, gdsMinute, chkUseAlarmSound, grpAlarmDisplayType})
        control->setEnabled(AisOn);
    FCalendarVeil->setVisible(!AisOn);
    FCalendarVeil->raise();
    // The sound controls need two things: an alarm mode that is on and a checked sound box.
    pcEnableSoundControls(AisOn && chkUseAlarmSound->isChecked());
}

void TfrmAlarm::pcEnableSoundControls(bool AisOn)
{
    for (QWidget *control :
         std::initializer_list<QWidget *>{lblSound, edtSound, btnSound, btnSoundPlay, btnSoundStop,
                                          lblSoundVolumn, edtSoundVolumn})
        control->setEnabled(AisOn);
    qint32 nVolume = 0;
    if (AisOn && FEngine && FEngine->GetVolumn(nVolume) == 0) {
        // Shows the engine's volume; writing it back would change nothing.
        FisReadingVolume = true;
        edtSoundVolumn->setValue(nVolume);
        FisReadingVolume = false;
    }
}

void TfrmAlarm::pcDisplayAlarm()
{
    // When no alarm is chosen, either mode 0 or -1 for none checked, fcSummaryText returns its
    // no-alarm sentence instead of a date.
    lblAlarm->setText(NQAlarmSummary::fcSummaryText(
        grpAlarmType->ItemIndex(), NQDateTime::toDate(dt->Date()), fcGetAlarmTime()));
}

QString TfrmAlarm::fcGetAlarmTime()
{
    return NQAlarmSummary::fcTimeText(fcTrunc(gdsHour->Value()), fcTrunc(gdsMinute->Value()));
}

bool TfrmAlarm::fcHasAlarmMode() const
{
    const int nMode = grpAlarmType->ItemIndex();
    // This is true for modes 1 to 6 only, so both "none checked" (-1) and "no alarm" (0) turn the
    // alarm controls off.
    return nMode >= 1 && nMode < NQAlarmSummary::ciModeCount;
}

void TfrmAlarm::grpAlarmTypeClick()
{
    pcEnableAlarmControls(fcHasAlarmMode());
    pcDisplayAlarm();
}

void TfrmAlarm::chkUseAlarmSoundClick()
{
    // The user reaches the box only while an alarm mode is chosen; filling may set it with
    // no alarm, and then the sound controls stay off all the same.
    pcEnableSoundControls(chkUseAlarmSound->isChecked() && fcHasAlarmMode());
}

void TfrmAlarm::gdsTimeChange(int ATag)
{
    if (ATag == 0)
        NQClock->setAlarmHour(std::uint16_t(fcTrunc(gdsHour->Value())));
    else
        NQClock->setAlarmMinute(std::uint16_t(fcTrunc(gdsMinute->Value())));
    // Both tags refresh the morning or afternoon label, the clock face and the summary, because
    // either field changes all three.
    lblAP->setText(fcGetAlarmTime());
    imgBack->update();
    pcDisplayAlarm();
}

void TfrmAlarm::tmrAlarmTimer()
{
    // Each tick reads the current time afresh, so a late tick still shows the right time instead
    // of drifting.
    const QTime now = NQDateTime::currentDateTime().time();
    NQClock->setHour(std::uint16_t(now.hour()));
    NQClock->setMinute(std::uint16_t(now.minute()));
    NQClock->setSecond(std::uint16_t(now.second()));
    imgBack->update();
}

void TfrmAlarm::btnSoundClick()
{
    const QFileInfo current(edtSound->text());
    // The start folder is chosen in this order: the current file's folder when the field is
    // non-empty and that folder exists, then the last picked folder, then home. For example, with
    // an empty field and no earlier pick, the dialog opens at home.
    QString strFolder = lastSoundFolder();
    if (!edtSound->text().isEmpty() && current.dir().exists())
        strFolder = current.absolutePath();
    if (strFolder.isEmpty() || !QDir(strFolder).exists())
        strFolder = QDir::homePath();

    QFileDialog dialog(this, QStringLiteral("알림파일 불러오기"), strFolder);
    dialog.setObjectName(QStringLiteral("od"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(clstSoundFilters);
    dialog.selectNameFilter(clstSoundFilters.first());
    if (current.isFile())
        dialog.selectFile(current.absoluteFilePath());
    // The pointer to this stack dialog is set only while exec runs and cleared right after, so it
    // never outlives the dialog.
    FOpenDialog = &dialog;
    const int nResult = dialog.exec();
    FOpenDialog = nullptr;
    const QStringList lstFiles = dialog.selectedFiles();
    // A cancelled pick leaves both the field and the remembered folder as they were.
    if (nResult != QDialog::Accepted || lstFiles.isEmpty())
        return;
    const QFileInfo picked(lstFiles.first());
    lastSoundFolder() = picked.absolutePath();
    edtSound->setText(QDir::toNativeSeparators(picked.absoluteFilePath()));
}

void TfrmAlarm::btnSoundPlayClick()
{
    const QString strFile = edtSound->text();
    // Only an existing regular file is played. Without an engine this does nothing and shows no
    // message. A missing file brings an error message and then opens the file picker.
    if (!strFile.isEmpty() && QFileInfo(strFile).isFile()) {
        if (FEngine)
            FEngine->OpenAndPlayMediaFile(strFile);
        return;
    }
    NQMessageBox::MessageBoxNQ(
        QStringLiteral("파일을 찾을 수 없습니다.\n올바른 파일을 선택하여 주십시오."),
        QStringLiteral("파일 찾기 에러"), NQMessageBox::MB_TOPMOST | NQMessageBox::MB_ICONERROR);
    btnSound->click();
}

void TfrmAlarm::btnSoundStopClick()
{
    if (FEngine)
        FEngine->MediaStop();
}

void TfrmAlarm::edtSoundVolumnChange()
{
    // The volume goes to the engine as soon as it changes, not when the dialog is accepted.
    if (!FisReadingVolume && FEngine)
        FEngine->SetVolumn(fcTrunc(edtSoundVolumn->Value()));
}

void TfrmAlarm::done(int AResult)
{
    // A preview never outlives the dialog, however it closes.
    tmrAlarm->stop();
    if (FEngine)
        FEngine->MediaStop();
    QDialog::done(AResult);
}

void TfrmAlarm::showEvent(QShowEvent *AEvent)
{
    // Only the dialog's own show, not a spontaneous one from the window system, centres it on the
    // primary screen's available area using its fixed size.
    if (!AEvent->spontaneous()) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        move(screen.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(AEvent);
    // An immediate tick sets the hands to the current time at once instead of one interval after
    // the dialog appears.
    tmrAlarmTimer();
    tmrAlarm->start();
}

void TfrmAlarm::hideEvent(QHideEvent *AEvent)
{
    // The clock stops while the dialog is hidden, and showEvent restarts it.
    tmrAlarm->stop();
    QDialog::hideEvent(AEvent);
}
