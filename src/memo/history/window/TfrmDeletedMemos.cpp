/*
 * Lists the deleted memos copied once from the version store and lets the user pick one to bring
 * back. pcFillList adds one row per entry of FMemos, in the same order, so a row number is also an
 * index into FMemos, and fcSelected relies on that. Choosing a memo closes the dialog and then
 * emits restoreRequested with a copy, leaving the restoring to the receiver.
 */
#include "TfrmDeletedMemos.h"

#include "TfrmMemoVersions.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

TfrmDeletedMemos::TfrmDeletedMemos(const TNQVersionStore &AStore, QWidget *AParent)
    : QDialog(AParent), lstMemos(new QTreeWidget), lblState(new QLabel),
      btnRestore(new QPushButton(QStringLiteral("되살리기"))),
      btnClose(new QPushButton(QStringLiteral("닫기"))), FMemos(AStore.fcDeletedMemos())
{
    setWindowTitle(QStringLiteral("지운 메모 되살리기"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    lstMemos->setObjectName(QStringLiteral("lstMemos"));
    lstMemos->setRootIsDecorated(false);
    lstMemos->setUniformRowHeights(true);
    lstMemos->setHeaderLabels(
        {QStringLiteral("메모"), QStringLiteral("지운 날짜"), QStringLiteral("첫 줄")});
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(btnRestore, QDialogButtonBox::ActionRole);
    buttons->addButton(btnClose, QDialogButtonBox::RejectRole);
    btnRestore->setDefault(true); // Enter brings the memo back; Escape closes
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstMemos, 1);
    layout->addWidget(lblState);
    layout->addWidget(buttons);
    resize(560, 320);

    connect(lstMemos, &QTreeWidget::currentItemChanged, this,
            &TfrmDeletedMemos::lstMemosCurrentChanged);
    connect(lstMemos, &QTreeWidget::itemDoubleClicked, this, &TfrmDeletedMemos::btnRestoreClick);
    connect(btnRestore, &QPushButton::clicked, this, &TfrmDeletedMemos::btnRestoreClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    pcFillList();
}

void TfrmDeletedMemos::pcFillList()
{
    QTreeWidgetItem *first = nullptr;
    // Damaged memos get a row too, so rows stay aligned with FMemos even when some of them cannot
    // be chosen.
    for (const TNQDeletedMemo &memo : std::as_const(FMemos)) {
        auto *item = new QTreeWidgetItem(lstMemos);
        item->setText(1, TfrmMemoVersions::fcDateText(memo.dtDeleted));
        if (memo.isDamaged) {
            // Listed so that the user knows of it, but it cannot be chosen.
            item->setText(0, memo.strCaption.isEmpty() ? QStringLiteral("(이름 없음)")
                                                       : memo.strCaption);
            item->setText(2, QStringLiteral("(손상되어 읽을 수 없음)"));
            // With no flags the row is disabled and unselectable, so it is drawn greyed and cannot
            // become current; fcSelected rejects it as well.
            item->setFlags(Qt::NoItemFlags);
            continue;
        }
        item->setText(0, memo.strCaption);
        item->setText(2, memo.strFirstLine);
        if (!first)
            first = item;
    }
    lstMemos->resizeColumnToContents(0);
    lstMemos->resizeColumnToContents(1);
    if (FMemos.isEmpty())
        lblState->setText(QStringLiteral("최근 %1일 동안 지운 메모가 없습니다.")
                              .arg(TNQVersionStore::kMaxAgeDays));
    // When there are no memos or every one is damaged, first stays null and no row is current. The
    // button state is then set by a direct call, because currentItemChanged fires only when the
    // current item actually changes.
    lstMemos->setCurrentItem(first);
    lstMemosCurrentChanged();
    lstMemos->setFocus();
}

void TfrmDeletedMemos::lstMemosCurrentChanged()
{
    btnRestore->setEnabled(fcSelected() != nullptr);
}

const TNQDeletedMemo *TfrmDeletedMemos::fcSelected() const
{
    // indexOfTopLevelItem gives -1 for a null current item, which the range check turns into null.
    const int row = lstMemos->indexOfTopLevelItem(lstMemos->currentItem());
    return row >= 0 && row < FMemos.size() && !FMemos[row].isDamaged ? &FMemos[row] : nullptr;
}

void TfrmDeletedMemos::btnRestoreClick()
{
    if (const TNQDeletedMemo *memo = fcSelected()) {
        // The copy keeps the emitted memo valid even if a receiver deletes the dialog and FMemos
        // with it. accept() runs first, so the dialog is already hidden when the restore starts.
        const TNQDeletedMemo chosen = *memo;
        accept();
        emit restoreRequested(chosen);
    }
}
