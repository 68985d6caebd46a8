/*
 * Lists the forms that TNQRichClipboard::fcForms finds in the given MIME data, with one caption
 * per row in the same order, so the current row's index maps straight back into FForms.
 * Double-clicking a row accepts the dialog.
 */
#include "TfrmPasteAs.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TfrmPasteAs::TfrmPasteAs(QWidget *AParent, const QMimeData *AData)
    : TrvDialog(AParent, QStringLiteral("확장 붙여넣기")), FForms(TNQRichClipboard::fcForms(AData))
{
    setObjectName(QStringLiteral("frmPasteAs"));
    lstForms = new QListWidget;
    lstForms->setMinimumWidth(320);
    for (TNQRichClipboard::TForm form : std::as_const(FForms))
        lstForms->addItem(TNQRichClipboard::fcFormCaption(form));
    lstForms->setCurrentRow(0);
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(QStringLiteral("붙여 넣을 형식(&A):"));
    caption->setBuddy(lstForms);
    layout->addWidget(caption);
    layout->addWidget(lstForms);
    pcAddButtons(layout);
    connect(lstForms, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

TNQRichClipboard::TForm TfrmPasteAs::Form() const
{
    const int n = lstForms->currentRow();
    // When no row is current, for example when the list is empty, the result is plain text.
    return n >= 0 && n < FForms.size() ? FForms.at(n) : TNQRichClipboard::pfText;
}
