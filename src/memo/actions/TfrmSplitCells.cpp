/*
 * Asks how many rows and columns a merged cell should be split into. Each spin box runs from 1 to
 * the span given, and a span below 1 is treated as 1; the caller reads the result from edtRows and
 * edtColumns.
 */
#include "TfrmSplitCells.h"

#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmSplitCells::TfrmSplitCells(QWidget *AParent, int AnRowSpan, int AnColumnSpan)
    : TrvDialog(AParent, QStringLiteral("셀 나누기"))
{
    setObjectName(QStringLiteral("frmSplitCells"));
    auto *form = new QFormLayout;
    edtRows = new QSpinBox;
    edtRows->setObjectName(QStringLiteral("edtRows"));
    // For a cell spanning 3 rows the range is 1 to 3, starting at 3, so accepting unchanged splits
    // the cell back into every row it spans.
    edtRows->setRange(1, qMax(1, AnRowSpan));
    edtRows->setValue(edtRows->maximum());
    edtColumns = new QSpinBox;
    edtColumns->setObjectName(QStringLiteral("edtColumns"));
    edtColumns->setRange(1, qMax(1, AnColumnSpan));
    edtColumns->setValue(edtColumns->maximum());
    form->addRow(QStringLiteral("행 수(&R):"), edtRows);
    form->addRow(QStringLiteral("열 수(&C):"), edtColumns);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("합친 셀을 몇 개의 행과 열로 나눌지 정하세요.\n(합치기 전의 칸 수까지)")));
    layout->addLayout(form);
    pcAddButtons(layout);
    edtRows->setFocus();
}
