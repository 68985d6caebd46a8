/*
 * A dialog choosing a fill colour, preset to a pale yellow, and where the colour goes; cell and
 * table are offered only when the caret is in a table.
 */
#include "TfrmFillColor.h"

#include "TNQColorButton.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmFillColor::TfrmFillColor(QWidget *AParent, bool AisInTable)
    : TrvDialog(AParent, QStringLiteral("색 채움"))
{
    setObjectName(QStringLiteral("frmFillColor"));
    auto *form = new QFormLayout;
    btnColor = new TNQColorButton(nullptr, true);
    btnColor->SetColor(QColor(255, 255, 160));
    form->addRow(QStringLiteral("색(&C):"), btnColor);
    auto *target = new QGroupBox(QStringLiteral("채울 곳"));
    auto *targets = new QVBoxLayout(target);
    rbText = new QRadioButton(QStringLiteral("선택한 글자(&T)"));
    rbParagraph = new QRadioButton(QStringLiteral("단락(&P)"));
    rbCell = new QRadioButton(QStringLiteral("셀(&E)"));
    rbTable = new QRadioButton(QStringLiteral("표(&B)"));
    for (QRadioButton *rb : {rbText, rbParagraph, rbCell, rbTable})
        targets->addWidget(rb);
    rbCell->setEnabled(AisInTable);
    rbTable->setEnabled(AisInTable);
    // Paragraph is the default and is never disabled.
    rbParagraph->setChecked(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(target);
    pcAddButtons(layout);
}

TfrmFillColor::TTarget TfrmFillColor::Target() const
{
    // Paragraph is the answer when no other button is checked.
    return rbText->isChecked()    ? ftText
           : rbCell->isChecked()  ? ftCell
           : rbTable->isChecked() ? ftTable
                                  : ftParagraph;
}

void TfrmFillColor::SetTarget(TTarget ATarget)
{
    // The array follows the TTarget order; a disabled target is ignored, and the previous choice
    // stays.
    QRadioButton *arr[] = {rbText, rbParagraph, rbCell, rbTable};
    if (arr[ATarget]->isEnabled())
        arr[ATarget]->setChecked(true);
}
