/*
 * Builds and runs the log window: a panel with record and pause buttons and a line-limit edit
 * above a sortable list. Entries arrive through AddLog, which may first show a modal message box,
 * then appends through AddLogNode while recording and trims to the limit in vstLogChange. The list
 * model and the sort proxy call back into the vstLog handlers for texts, hints, icons, colours and
 * comparisons. GetLogForm creates the single window on first use, and the destructor forgets it
 * again.
 */
#include "TfrmLog.h"

#include "TDateTime.h"
#include "TLogListModel.h"
#include "TLogSortModel.h"
#include "TLogTreeView.h"
#include "NQLogImages.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The window GetLogForm hands out; cleared by the destructor so a destroyed window is never
// returned.
TfrmLog *g_logForm = nullptr;

constexpr int kClientWidth = 626;
constexpr int kClientHeight = 453;
constexpr int kPanelHeight = 31;
constexpr int kHeaderHeight = 17;
constexpr int kDefaultLineLimit = 2000;
// Starting widths by column; the content column then stretches and the time column may grow.
constexpr int kColumnWidths[TfrmLog::colCount] = {50, 362, 60, 150};

// Colours are kept in the 0x00BBGGRR form the log's colour table uses.
QColor fcFromTColor(quint32 AColor)
{
    // The low byte is red: 0x123456 gives red 0x56, green 0x34, blue 0x12.
    return QColor(AColor & 0xFF, (AColor >> 8) & 0xFF, (AColor >> 16) & 0xFF);
}

constexpr quint32 kSelectionColor = 0xFFCCCC;
constexpr quint32 kSortColumnColor = 0xF7F7F7;

template <typename T> int fcSign(T AValue1, T AValue2)
{
    // Yields -1, 0 or 1 without subtracting, so large values cannot overflow.
    return (AValue1 > AValue2) - (AValue1 < AValue2);
}

// The locale's long time format without the time-zone name, which the log has no use for.
QString fcLongTimeFormat(const QLocale &ALocale)
{
    const QString format = ALocale.timeFormat(QLocale::LongFormat);
    QString result;
    bool isQuoted = false;
    for (const QChar ch : format) {
        // Quote marks toggle the quoted state and are kept, so a literal t inside quotes survives
        // while every unquoted t is dropped.
        if (ch == u'\'')
            isQuoted = !isQuoted;
        if (!isQuoted && ch == u't')
            continue;
        result += ch;
    }
    return result.simplified();
}

QString fcDateTimeText(TDateTime AValue)
{
    const QLocale locale;
    // Converted through NQDateTime to a QDateTime, then shown as the locale's short date and its
    // long time without zone.
    const QDateTime value = NQDateTime::toQDateTime(AValue);
    return locale.toString(value.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(value.time(), fcLongTimeFormat(locale));
}

QToolButton *fcMakeSpeedButton(const QString &ACaption, const QString &AHint, QWidget *AParent)
{
    auto *button = new QToolButton(AParent);
    button->setText(ACaption);
    button->setToolTip(AHint);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFixedSize(26, 23);
    return button;
}
} // namespace

TfrmLog::TfrmLog(QWidget *AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("frmLog"));
    setWindowTitle(QStringLiteral("로그"));
    resize(kClientWidth, kClientHeight);
    // Centred in the primary screen's available area; without a screen the window keeps its
    // default place.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // vstLogGetImageIndexEx reads these by position; value() gives a null icon for a missing
    // position.
    imlMain1 = fcLogImages1();
    imlMain2 = fcLogImages2();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pcCreatePanel();
    pcCreateList();
    layout->addWidget(Panel1);
    layout->addWidget(vstLog);
}

TfrmLog::~TfrmLog()
{
    if (g_logForm == this)
        g_logForm = nullptr;
}

void TfrmLog::pcCreatePanel()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kPanelHeight);
    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);

    btnPlay = fcMakeSpeedButton(QStringLiteral("▶"), QStringLiteral("기록"), Panel1);
    btnPlay->setObjectName(QStringLiteral("btnPlay"));
    btnPause = fcMakeSpeedButton(QStringLiteral("||"), QStringLiteral("일시 정지"), Panel1);
    btnPause->setObjectName(QStringLiteral("btnPause"));
    // The exclusive group makes record and pause a two-way switch; record starts checked, so
    // entries are kept from the start.
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(btnPlay);
    group->addButton(btnPause);
    btnPlay->setChecked(true);

    edtLine = new QLineEdit(QString::number(kDefaultLineLimit), Panel1);
    edtLine->setObjectName(QStringLiteral("edtLine"));
    edtLine->setToolTip(QStringLiteral("최대 줄 수"));
    edtLine->setFixedWidth(64);
    // A new limit is applied when editing finishes, trimming the list right away.
    connect(edtLine, &QLineEdit::editingFinished, this, &TfrmLog::vstLogChange);

    row->addWidget(btnPlay);
    row->addWidget(btnPause);
    row->addSpacing(6);
    row->addWidget(edtLine);
    row->addStretch(1);
}

void TfrmLog::pcCreateList()
{
    vstLog = new TLogTreeView(this);
    vstLog->setObjectName(QStringLiteral("vstLog"));
    // The model keeps a reference to this window and the proxy one to the model; both are children
    // of the window and go with it.
    FModel = new TLogListModel(*this, this);
    FSorter = new TLogSortModel(*this, *FModel, this);
    FSorter->setSourceModel(FModel);
    vstLog->setModel(FSorter);

    vstLog->setRootIsDecorated(false);
    vstLog->setItemsExpandable(false);
    vstLog->setUniformRowHeights(true);
    vstLog->setAllColumnsShowFocus(true);
    vstLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstLog->setSelectionMode(QAbstractItemView::SingleSelection);
    vstLog->setSortingEnabled(false); // the header click handler sorts
    vstLog->setIconSize(QSize(16, 16));

    QPalette palette = vstLog->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, fcFromTColor(kSelectionColor));
        // Selected rows keep the normal text colour over the custom highlight, active or not.
        palette.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
    }
    vstLog->setPalette(palette);

    QHeaderView *header = vstLog->header();
    header->setMinimumHeight(kHeaderHeight);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    for (int column = 0; column < colCount; ++column) {
        header->resizeSection(column, kColumnWidths[column]);
        header->setSectionResizeMode(column, QHeaderView::Interactive);
    }
    // Only the content column stretches, taking the width the others leave.
    header->setSectionResizeMode(colContent, QHeaderView::Stretch);
    // This font may be wider than the one the widths were chosen for; keep times readable.
    const TLogInfo sample{
        QString(), NQLogOK,
        NQDateTime::fromQDateTime(QDateTime(QDate(2026, 12, 28), QTime(22, 58, 58))), 0};
    // Measures the time text of a sample entry with two-digit fields plus 16 pixels of padding;
    // the column never gets narrower than its preset width.
    const int nTimeWidth =
        vstLog->fontMetrics().horizontalAdvance(vstLogGetText(sample, colTime)) + 16;
    header->resizeSection(colTime, qMax(kColumnWidths[colTime], nTimeWidth));
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int AColumn) { vstLogHeaderClick(AColumn, Qt::LeftButton); });
    // Watches the header's viewport for clicks beside the sections, which sectionClicked does not
    // report.
    header->viewport()->installEventFilter(this);
}

bool TfrmLog::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Clicks on sections arrive through sectionClicked; this catches clicks beside them.
    QHeaderView *header = vstLog->header();
    if (AWatched == header->viewport() && (AEvent->type() == QEvent::MouseButtonPress ||
                                           AEvent->type() == QEvent::MouseButtonRelease)) {
        const auto *mouse = static_cast<QMouseEvent *>(AEvent);
        const bool isBeside = header->logicalIndexAt(mouse->position().toPoint()) < 0;
        // A press stores -1 beside the sections and -2 on one; a release beside them counts as a
        // click only after a press beside them too, so dragging off a section clears no sort.
        if (AEvent->type() == QEvent::MouseButtonPress)
            FnHeaderPressSection = isBeside ? -1 : -2;
        else if (isBeside && FnHeaderPressSection == -1)
            vstLogHeaderClick(-1, mouse->button());
    }
    // The event is never consumed, so the header still handles it.
    return QWidget::eventFilter(AWatched, AEvent);
}

bool TfrmLog::fcMessageBoxFor(TNQLogType AType, qint32 ACode, const QString &AText,
                              QString &AstrText, QString &AstrCaption, QMessageBox::Icon &AIcon)
{
    // The code is appended only for error, warning and confirmation boxes, e.g. "Disk full (5)";
    // OK and information boxes show the bare text.
    const QString strWithCode = AText + QStringLiteral(" (") + QString::number(ACode) + u')';
    switch (AType) {
    case NQLogOKMessage:
        AstrText = AText;
        AstrCaption = QStringLiteral("확인");
        AIcon = QMessageBox::Information;
        return true;
    case NQLogErrorMessage:
        AstrText = strWithCode;
        AstrCaption = QStringLiteral("오류");
        AIcon = QMessageBox::Critical;
        return true;
    case NQLogWarningMessage:
        AstrText = strWithCode;
        AstrCaption = QStringLiteral("경고");
        AIcon = QMessageBox::Warning;
        return true;
    case NQLogInfomationMessage:
        AstrText = AText;
        AstrCaption = QStringLiteral("정보");
        AIcon = QMessageBox::Information;
        return true;
    case NQLogConfirmationMessage:
        AstrText = strWithCode;
        AstrCaption = QStringLiteral("확인");
        AIcon = QMessageBox::Question;
        return true;
    default:
        return false;
    }
}

void TfrmLog::pcShowMessageBox(TNQLogType AType, qint32 ACode, const QString &AText)
{
    QString strText;
    QString strCaption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if (!fcMessageBoxFor(AType, ACode, AText, strText, strCaption, icon))
        return;
    // Owned by no window, like the program's other boxes; the caller waits until it is closed.
    QMessageBox box(icon, strCaption, strText, QMessageBox::NoButton, nullptr);
    box.addButton(QStringLiteral("확인"), QMessageBox::AcceptRole);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool TfrmLog::AddLog(TNQLogType AType, qint32 ACode, const QString &AText)
{
    try {
        // The box comes before the entry, recording or not, so pausing never suppresses a message
        // box.
        pcShowMessageBox(AType, ACode, AText);
        if (btnPlay->isChecked()) {
            AddLogNode(AType, AText, ACode);
            pcFocusLastEntry();
        }
        // False on success and true when anything inside threw, matching WriteLog.
        return false;
    } catch (...) {
        return true;
    }
}

void TfrmLog::AddLogNode(TNQLogType AType, const QString &AText, qint32 ACode)
{
    // Stamped with the current time when added, then trimmed at once to the line limit.
    FModel->pcAppend(TLogInfo{AText, AType, NQDateTime::now(), ACode});
    vstLogChange();
}

int TfrmLog::EntryCount() const
{
    return FModel->Count();
}

const TLogInfo &TfrmLog::Entry(int AIndex) const
{
    return FModel->Entry(AIndex);
}

void TfrmLog::ClearEntries()
{
    FModel->pcClear();
}

int TfrmLog::FocusedEntry() const
{
    const QModelIndex current = vstLog->currentIndex();
    // Mapped back through the proxy, so the answer is a position in insertion order, or -1 with no
    // current row.
    return current.isValid() ? FSorter->mapToSource(current).row() : -1;
}

void TfrmLog::pcFocusLastEntry()
{
    if (FModel->Count() == 0)
        return;
    // The newest entry is the model's last row; through the proxy it can sit anywhere while
    // sorted.
    const QModelIndex last = FSorter->mapFromSource(FModel->index(FModel->Count() - 1, 0));
    vstLog->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
    vstLog->scrollTo(last);
}

QString TfrmLog::vstLogGetText(const TLogInfo &AInfo, int AColumn) const
{
    switch (AColumn) {
    case colContent:
        return AInfo.fContent;
    case colErrorCode:
        return QString::number(AInfo.fErrorCode);
    case colTime:
        return fcDateTimeText(AInfo.fDateTime);
    default:
        return {};
    }
}

QString TfrmLog::vstLogGetHint(const TLogInfo &AInfo, int AColumn) const
{
    return AColumn == colType ? QString() : vstLogGetText(AInfo, AColumn);
}

QIcon TfrmLog::vstLogGetImageIndexEx(const TLogInfo &AInfo, int AColumn) const
{
    if (AColumn != colType)
        return {};
    switch (AInfo.fType) {
    case NQLogOK:
    case NQLogOKMessage:
        return imlMain1.value(0);
    case NQLogError:
    case NQLogErrorMessage:
        return imlMain1.value(1);
    case NQLogWarning:
    case NQLogWarningMessage:
        return imlMain1.value(2);
    case NQLogInfomation:
    case NQLogInfomationMessage:
        return imlMain2.value(0);
    case NQLogConfirmation:
    case NQLogConfirmationMessage:
        return imlMain2.value(1);
    }
    return {};
}

QColor TfrmLog::vstLogBeforeCellPaint(const TLogInfo &AInfo) const
{
    switch (AInfo.fType) {
    case NQLogOK:
    case NQLogOKMessage:
    case NQLogWarning:
    case NQLogWarningMessage:
        return fcFromTColor(0xFFFFEE);
    case NQLogError:
    case NQLogErrorMessage:
        return fcFromTColor(0xEEEEFF);
    case NQLogInfomation:
    case NQLogInfomationMessage:
        return fcFromTColor(0xFFEEEE);
    case NQLogConfirmation:
    case NQLogConfirmationMessage:
        return fcFromTColor(0xEEFFEE);
    }
    return QColor(Qt::white);
}

int TfrmLog::vstLogCompareNodes(const TLogInfo &AInfo1, const TLogInfo &AInfo2, int AColumn) const
{
    switch (AColumn) {
    case colType:
        return qBound(-1,
                      QString::number(AInfo1.fType)
                          .compare(QString::number(AInfo2.fType), Qt::CaseInsensitive),
                      1);
    case colContent:
        return qBound(-1, AInfo1.fContent.compare(AInfo2.fContent, Qt::CaseInsensitive), 1);
    case colErrorCode:
        return fcSign(AInfo1.fErrorCode, AInfo2.fErrorCode);
    case colTime:
        return fcSign(AInfo1.fDateTime, AInfo2.fDateTime);
    default:
        return 0;
    }
}

void TfrmLog::vstLogHeaderClick(int AColumn, Qt::MouseButton AButton)
{
    if (AButton != Qt::LeftButton)
        return;
    // Clears the old sort column's tint before the new column is chosen.
    if (FnSortColumn >= 0)
        vstLog->pcSetColumnColor(FnSortColumn, QColor());
    // A click beside the sections (-1) drops sorting: the indicator goes and the proxy returns to
    // insertion order.
    if (AColumn < 0 || AColumn >= colCount) {
        FnSortColumn = -1;
        vstLog->header()->setSortIndicator(-1, Qt::AscendingOrder);
        FSorter->sort(-1);
        return;
    }
    // A new column starts ascending; clicking the same column again flips the direction.
    if (FnSortColumn < 0 || AColumn != FnSortColumn) {
        FnSortColumn = AColumn;
        FSortDirection = Qt::AscendingOrder;
    } else {
        FSortDirection =
            FSortDirection == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    vstLog->pcSetColumnColor(FnSortColumn, fcFromTColor(kSortColumnColor));
    vstLog->header()->setSortIndicator(FnSortColumn, FSortDirection);
    FSorter->sort(FnSortColumn, FSortDirection);
}

qint64 TfrmLog::fcLineLimit() const
{
    bool isNumber = false;
    const qint64 nLimit = edtLine->text().trimmed().toLongLong(&isNumber);
    // Text that is not a whole number counts as 0, which vstLogChange treats as keeping no
    // entries.
    return isNumber ? nLimit : 0;
}

void TfrmLog::vstLogChange()
{
    // Trims to the limit at once, so that lowering the limit takes effect at the next change.
    const qint64 nExcess = qint64(FModel->Count()) - qMax<qint64>(fcLineLimit(), 0);
    // Negative limits count as 0; e.g. 2005 entries with a limit of 2000 lose the oldest 5 by
    // insertion order, whatever the view's order.
    if (nExcess > 0)
        FModel->pcRemoveFirst(int(nExcess));
}

TfrmLog *GetLogForm()
{
    // Created on first use without a parent, so it is a top-level window.
    if (!g_logForm)
        g_logForm = new TfrmLog(nullptr); // lives for the whole run, like the program log
    return g_logForm;
}
