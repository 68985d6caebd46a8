/*
 * Shows a memo's stored versions, previews the selected one and reports the user's choice.
 * FVersions is copied once, and pcFillList adds one row per version, so row and index match. A row
 * change loads that version into the read-only preview, and FisPreviewShown records whether the
 * load worked. Both buttons and fcSelected depend on that flag, and "복원" also needs
 * FisRestoreAllowed, which the caller may change after construction.
 */
#include "TfrmMemoVersions.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>

TfrmMemoVersions::TfrmMemoVersions(const TNQVersionStore &AStore, const QString &AstrStamp,
                                   QWidget *AParent)
    : QDialog(AParent), lstVersions(new QListWidget), edtPreview(new QTextEdit),
      lblState(new QLabel), btnRestore(new QPushButton(QStringLiteral("복원"))),
      btnNewMemo(new QPushButton(QStringLiteral("새 메모로"))),
      btnClose(new QPushButton(QStringLiteral("닫기"))), FVersions(AStore.fcVersions(AstrStamp))
{
    setWindowTitle(QStringLiteral("이전 버전 보기"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    lstVersions->setObjectName(QStringLiteral("lstVersions"));
    edtPreview->setObjectName(QStringLiteral("edtPreview"));
    edtPreview->setReadOnly(true);
    edtPreview->setUndoRedoEnabled(false);
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(lstVersions);
    splitter->addWidget(edtPreview);
    // Only the preview has a stretch factor, so extra height goes to it rather than to the list.
    splitter->setStretchFactor(1, 2);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(btnRestore, QDialogButtonBox::ActionRole);
    buttons->addButton(btnNewMemo, QDialogButtonBox::ActionRole);
    buttons->addButton(btnClose, QDialogButtonBox::RejectRole);
    btnRestore->setDefault(true); // Enter restores; Escape closes, as in every dialog
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(lblState);
    layout->addWidget(buttons);
    resize(420, 460);

    connect(lstVersions, &QListWidget::currentRowChanged, this,
            &TfrmMemoVersions::lstVersionsCurrentRowChanged);
    connect(btnRestore, &QPushButton::clicked, this, &TfrmMemoVersions::btnRestoreClick);
    connect(btnNewMemo, &QPushButton::clicked, this, &TfrmMemoVersions::btnNewMemoClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    pcFillList();
}

QString TfrmMemoVersions::fcDateText(const QDateTime &AWhen)
{
    const QTime time = AWhen.time();
    // Converts to a 12-hour clock. 15:05 gives 15 % 12 = 3 and "오후", and the minute is padded to
    // "05". 0:07 and 12:30 both give 12, with "오전" and "오후" respectively.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1년 %2월 %3일 %4 %5시 %6분")
        .arg(AWhen.date().year())
        .arg(AWhen.date().month())
        .arg(AWhen.date().day())
        .arg(time.hour() < 12 ? QStringLiteral("오전") : QStringLiteral("오후"))
        .arg(hour)
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

void TfrmMemoVersions::pcFillList()
{
    int first = -1;
    for (const TNQMemoVersion &version : std::as_const(FVersions)) {
        const QString date = fcDateText(version.dtWhen);
        auto *item = new QListWidgetItem(lstVersions);
        if (version.isDamaged) {
            // Listed so that its date is known, but it cannot be chosen.
            item->setText(date + QStringLiteral("  (손상되어 읽을 수 없음)"));
            item->setFlags(Qt::NoItemFlags);
            continue;
        }
        item->setText(version.strFirstLine.isEmpty()
                          ? date
                          : date + QStringLiteral("  ") + version.strFirstLine);
        // Items are appended, so count() - 1 is the row just added; first ends as the first
        // readable version, or -1.
        if (first < 0)
            first = lstVersions->count() - 1;
    }
    if (FVersions.isEmpty())
        lblState->setText(QStringLiteral("이 메모의 이전 버전이 없습니다."));
    lstVersions->setCurrentRow(first);
    // Called directly because setCurrentRow emits currentRowChanged only when the row changes,
    // which does not happen for -1 on a list without a readable version.
    lstVersionsCurrentRowChanged(first);
    lstVersions->setFocus();
}

void TfrmMemoVersions::lstVersionsCurrentRowChanged(int ARow)
{
    // The flag is cleared before loading, so a damaged row, an out-of-range row or a failed load
    // leaves both buttons disabled.
    FisPreviewShown = false;
    edtPreview->clear();
    if (ARow >= 0 && ARow < FVersions.size() && !FVersions[ARow].isDamaged) {
        const TNQMemoFileResult result =
            TNQVersionStore::fcLoad(FVersions[ARow], edtPreview->document());
        FisPreviewShown = result.isOK;
        // A failed load shows its error, and a good one clears an earlier error. The empty-list
        // message is never touched here, since an empty list has no valid row.
        if (!result)
            lblState->setText(result.strError);
        else if (!FVersions.isEmpty())
            lblState->clear();
    }
    btnRestore->setEnabled(FisPreviewShown && FisRestoreAllowed);
    btnNewMemo->setEnabled(FisPreviewShown);
}

void TfrmMemoVersions::SetRestoreAllowed(bool AisAllowed)
{
    FisRestoreAllowed = AisAllowed;
    // Uses the same rule as the row handler, so the button follows whichever of the two changes
    // last.
    btnRestore->setEnabled(FisPreviewShown && FisRestoreAllowed);
}

const TNQMemoVersion *TfrmMemoVersions::fcSelected() const
{
    const int row = lstVersions->currentRow();
    // A row whose load failed yields null, because FisPreviewShown is false for it.
    return FisPreviewShown && row >= 0 && row < FVersions.size() ? &FVersions[row] : nullptr;
}

void TfrmMemoVersions::btnRestoreClick()
{
    // Repeats the button's condition, so a call while restoring is not allowed does nothing.
    if (const TNQMemoVersion *version = FisRestoreAllowed ? fcSelected() : nullptr) {
        // The copy keeps the emitted version valid even if a receiver deletes the dialog. accept()
        // hides the dialog before the caller acts.
        const TNQMemoVersion chosen = *version;
        accept();
        emit restoreRequested(chosen);
    }
}

void TfrmMemoVersions::btnNewMemoClick()
{
    if (const TNQMemoVersion *version = fcSelected()) {
        const TNQMemoVersion chosen = *version;
        accept();
        emit newMemoRequested(chosen);
    }
}
