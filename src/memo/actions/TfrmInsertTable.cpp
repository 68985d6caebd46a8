/*
 * A table insertion dialog with row and column counts, a width editor and a border spin box.
 * SetSettings loads these controls from a TTableSettings and Settings reads them back into one.
 * The constructor loads a default-constructed TTableSettings, so the controls start from that
 * struct's own initial values.
 */
#include "TfrmInsertTable.h"

#include "TNQTableWidthEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmInsertTable::TfrmInsertTable(QWidget *AParent)
    : TrvDialog(AParent, QStringLiteral("테이블 삽입"))
{
    setObjectName(QStringLiteral("frmInsertTable"));
    auto *size = new QGroupBox(QStringLiteral("크기"));
    auto *sizeForm = new QFormLayout(size);
    edtRows = new QSpinBox;
    edtRows->setObjectName(QStringLiteral("edtRows"));
    // Rows range from 1 to nMaxRows (1000) and columns from 1 to nMaxColumns (100); the spin boxes
    // clamp any value outside these ranges.
    edtRows->setRange(1, nMaxRows);
    edtColumns = new QSpinBox;
    edtColumns->setObjectName(QStringLiteral("edtColumns"));
    edtColumns->setRange(1, nMaxColumns);
    sizeForm->addRow(QStringLiteral("행 수(&R):"), edtRows);
    sizeForm->addRow(QStringLiteral("열 수(&C):"), edtColumns);

    auto *look = new QGroupBox(QStringLiteral("모양"));
    auto *lookForm = new QFormLayout(look);
    edtWidth = new TNQTableWidthEdit;
    edtBorder = new QSpinBox;
    edtBorder->setObjectName(QStringLiteral("edtBorder"));
    edtBorder->setRange(0, 20);
    edtBorder->setSuffix(QStringLiteral(" 픽셀"));
    // At the minimum of 0, the spin box shows "없음" instead of "0 픽셀".
    edtBorder->setSpecialValueText(QStringLiteral("없음"));
    lookForm->addRow(QStringLiteral("너비(&W):"), edtWidth);
    lookForm->addRow(QStringLiteral("테두리(&B):"), edtBorder);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(size);
    layout->addWidget(look);
    pcAddButtons(layout);
    // Must come after every control exists, because SetSettings writes to all four of them.
    SetSettings({});
    edtRows->setFocus();
}

void TfrmInsertTable::SetSettings(const TrvTableCommands::TTableSettings &ASettings)
{
    edtRows->setValue(ASettings.nRows);
    edtColumns->setValue(ASettings.nColumns);
    edtWidth->SetWidth(ASettings.WidthType, ASettings.dWidth);
    // The border is rounded to whole pixels, so 1.5 becomes 2; values above 20 are clamped by the
    // spin box.
    edtBorder->setValue(qRound(ASettings.dBorder));
}

TrvTableCommands::TTableSettings TfrmInsertTable::Settings() const
{
    TrvTableCommands::TTableSettings s;
    s.nRows = edtRows->value();
    s.nColumns = edtColumns->value();
    s.WidthType = edtWidth->WidthType();
    s.dWidth = edtWidth->Value();
    // The result is a whole number of pixels, because the spin box holds integers.
    s.dBorder = edtBorder->value();
    return s;
}
