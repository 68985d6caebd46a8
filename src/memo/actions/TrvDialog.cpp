/*
 * Sets up the shared base of the command dialogs. The constructor gives the dialog its caption,
 * keeps it alive after closing and passes it to TNQDialogOwner with its parent. pcAddButtons adds
 * a 확인/취소 button box wired to accept and reject.
 */
#include "TrvDialog.h"

#include "TNQDialogOwner.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>

TrvDialog::TrvDialog(QWidget *AParent, const QString &ACaption) : QDialog(AParent)
{
    setWindowTitle(ACaption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The memo windows are tool windows without a taskbar button; the dialog stands on its own.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    TNQDialogOwner::pcAttach(this, AParent);
}

QDialogButtonBox *TrvDialog::pcAddButtons(QBoxLayout *ALayout)
{
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("확인"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole);
    // Making 확인 the default button is what lets Enter accept the dialog from any field.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ALayout->addWidget(buttons);
    return buttons;
}
