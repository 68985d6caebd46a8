/*
 * A link dialog with two line edits and a hint, which enables OK only when the link may be
 * applied. SetLink fills both fields and records whether the link already exists. pcUpdateOk runs
 * on every target edit and again after SetLink. Target trims spaces, so a target made only of
 * spaces counts as empty.
 */
#include "TfrmHyperlink.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmHyperlink::TfrmHyperlink(QWidget *AParent) : TrvDialog(AParent, QStringLiteral("하이퍼 링크"))
{
    setObjectName(QStringLiteral("frmHyperlink"));
    edtText = new QLineEdit;
    edtText->setObjectName(QStringLiteral("edtText"));
    edtText->setPlaceholderText(QStringLiteral("비워 두면 대상을 그대로 보입니다"));
    edtTarget = new QLineEdit;
    edtTarget->setObjectName(QStringLiteral("edtTarget"));
    edtTarget->setPlaceholderText(QStringLiteral("예: https://www.example.com"));
    edtTarget->setMinimumWidth(320);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("보일 텍스트(&T):"), edtText);
    form->addRow(QStringLiteral("링크 대상(&A):"), edtTarget);
    auto *hint = new QLabel(QStringLiteral("웹 주소, 메일 주소(mailto:) 또는 파일 경로. "
                                           "링크는 Ctrl 키를 누른 채 클릭하면 열립니다."));
    hint->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    QDialogButtonBox *buttons = pcAddButtons(layout);
    // The first button of the box from pcAddButtons is taken as OK. If that button is not a
    // QPushButton, the pointer stays null and pcUpdateOk does nothing.
    FbtnOk = qobject_cast<QPushButton *>(buttons->buttons().value(0));
    connect(edtTarget, &QLineEdit::textChanged, this, &TfrmHyperlink::pcUpdateOk);
    // Runs once so that a fresh dialog, with an empty target and no existing link, starts with OK
    // disabled.
    pcUpdateOk();
}

void TfrmHyperlink::SetLink(const QString &AText, const QString &ATarget, bool AisExisting)
{
    FisExisting = AisExisting;
    edtText->setText(AText);
    edtTarget->setText(ATarget);
    setWindowTitle(AisExisting ? QStringLiteral("하이퍼 링크 편집")
                               : QStringLiteral("하이퍼 링크 삽입"));
    (ATarget.isEmpty() ? edtTarget : edtText)->setFocus();
    // setText emits textChanged only when the text changes, so this call covers the case where
    // FisExisting changed but the target did not.
    pcUpdateOk();
}

QString TfrmHyperlink::LinkText() const
{
    return edtText->text();
}

QString TfrmHyperlink::Target() const
{
    return edtTarget->text().trimmed();
}

void TfrmHyperlink::pcUpdateOk()
{
    // A new link needs a target; an existing one may lose it (it becomes plain text).
    if (FbtnOk)
        FbtnOk->setEnabled(FisExisting || !Target().isEmpty());
}
