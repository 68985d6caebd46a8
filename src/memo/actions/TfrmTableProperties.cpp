/*
 * The table properties dialog. SetSettings copies a TTableSettings into the widgets and keeps the
 * whole value in FSettings. Settings starts from that copy and overwrites only the fields the
 * dialog edits, so fields the dialog does not show pass through unchanged. Cell vertical alignment
 * has four fixed choices, plus a fifth "(셀마다 다름)" entry that exists only while the loaded cells
 * differ. Keeping that entry reports the mixed state so that the cells' own alignments are kept.
 */
#include "TfrmTableProperties.h"

#include "TNQColorButton.h"
#include "TNQTableWidthEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Indexed like the cboAlign items; a table has no justify choice.
const Qt::Alignment arrAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
// Indexed like the first four cboCellVAlign items, so index 0, "기본", maps to AlignNormal.
const QTextCharFormat::VerticalAlignment arrVAlign[] = {
    QTextCharFormat::AlignNormal, QTextCharFormat::AlignTop, QTextCharFormat::AlignMiddle,
    QTextCharFormat::AlignBottom};
constexpr int nVAlignMixed = 4; // the cells differ and are left alone

// A spin box in pixels from 0 to AnMax, with an object name so it can be found by name.
QSpinBox *fcPixels(const char *AName, int AnMax)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(QString::fromLatin1(AName));
    spin->setRange(0, AnMax);
    spin->setSuffix(QStringLiteral(" 픽셀"));
    return spin;
}
} // namespace

TfrmTableProperties::TfrmTableProperties(QWidget *AParent)
    : TrvDialog(AParent, QStringLiteral("테이블 속성"))
{
    setObjectName(QStringLiteral("frmTableProperties"));
    auto *table = new QGroupBox(QStringLiteral("테이블"));
    auto *tableForm = new QFormLayout(table);
    edtWidth = new TNQTableWidthEdit;
    cboAlign = new QComboBox;
    cboAlign->setObjectName(QStringLiteral("cboAlign"));
    cboAlign->addItems(
        {QStringLiteral("왼쪽"), QStringLiteral("가운데"), QStringLiteral("오른쪽")});
    btnBackground = new TNQColorButton(nullptr, true);
    btnBackground->setObjectName(QStringLiteral("btnBackground"));
    tableForm->addRow(QStringLiteral("너비(&W):"), edtWidth);
    tableForm->addRow(QStringLiteral("정렬(&A):"), cboAlign);
    tableForm->addRow(QStringLiteral("배경 색(&K):"), btnBackground);

    auto *lines = new QGroupBox(QStringLiteral("테두리"));
    auto *linesForm = new QFormLayout(lines);
    auto *border = new QHBoxLayout;
    edtBorder = fcPixels("edtBorder", 20);
    // At the minimum of 0 the box shows "없음" instead of "0 픽셀".
    edtBorder->setSpecialValueText(QStringLiteral("없음"));
    btnBorderColor = new TNQColorButton;
    btnBorderColor->setObjectName(QStringLiteral("btnBorderColor"));
    border->addWidget(edtBorder, 1);
    border->addWidget(btnBorderColor);
    auto *borderLabel = new QLabel(QStringLiteral("두께와 색(&B):"));
    borderLabel->setBuddy(edtBorder);
    linesForm->addRow(borderLabel, border);

    auto *cells = new QGroupBox(QStringLiteral("셀"));
    auto *cellsForm = new QFormLayout(cells);
    edtSpacing = fcPixels("edtSpacing", 100);
    edtPadding = fcPixels("edtPadding", 100);
    cboCellVAlign = new QComboBox;
    cboCellVAlign->setObjectName(QStringLiteral("cboCellVAlign"));
    cboCellVAlign->addItems({QStringLiteral("기본"), QStringLiteral("위"), QStringLiteral("가운데"),
                             QStringLiteral("아래")});
    cellsForm->addRow(QStringLiteral("셀 간격(&S):"), edtSpacing);
    cellsForm->addRow(QStringLiteral("셀 안쪽 여백(&P):"), edtPadding);
    cellsForm->addRow(QStringLiteral("셀 세로 정렬(&V):"), cboCellVAlign);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(lines);
    layout->addWidget(cells);
    pcAddButtons(layout);
}

void TfrmTableProperties::SetSettings(const TrvTableCommands::TTableSettings &ASettings)
{
    FSettings = ASettings;
    edtWidth->SetWidth(ASettings.WidthType, ASettings.dWidth);
    edtBorder->setValue(qRound(ASettings.dBorder));
    btnBorderColor->SetColor(ASettings.BorderColor);
    edtSpacing->setValue(qRound(ASettings.dSpacing));
    edtPadding->setValue(qRound(ASettings.dPadding));
    btnBackground->SetColor(ASettings.Background);
    // The combo is reset to left first, so an alignment with none of the three bits shows as left;
    // otherwise the last matching bit wins.
    cboAlign->setCurrentIndex(0);
    for (int i = 0; i < 3; ++i)
        if (ASettings.Align & arrAlign[i])
            cboAlign->setCurrentIndex(i);
    // Any mixed entry left from an earlier call is removed first, so the combo never holds two and
    // has it only when these settings are mixed.
    if (cboCellVAlign->count() > nVAlignMixed)
        cboCellVAlign->removeItem(nVAlignMixed);
    if (ASettings.isCellVAlignMixed) {
        cboCellVAlign->addItem(QStringLiteral("(셀마다 다름)"));
        cboCellVAlign->setCurrentIndex(nVAlignMixed);
    } else {
        // A CellVAlign outside the four leaves the combo at whatever index it had.
        for (int i = 0; i < 4; ++i)
            if (arrVAlign[i] == ASettings.CellVAlign)
                cboCellVAlign->setCurrentIndex(i);
    }
}

TrvTableCommands::TTableSettings TfrmTableProperties::Settings() const
{
    TrvTableCommands::TTableSettings s = FSettings;
    s.WidthType = edtWidth->WidthType();
    s.dWidth = edtWidth->Value();
    s.dBorder = edtBorder->value();
    s.BorderColor = btnBorderColor->Color();
    s.dSpacing = edtSpacing->value();
    s.dPadding = edtPadding->value();
    s.Background = btnBackground->Color();
    // qBound maps -1 (no current item) to left.
    s.Align = arrAlign[qBound(0, cboAlign->currentIndex(), 2)];
    const int nVAlign = cboCellVAlign->currentIndex();
    // When "(셀마다 다름)" is kept, isCellVAlignMixed is true and CellVAlign stays as in FSettings.
    // Choosing "위" gives false and AlignTop.
    s.isCellVAlignMixed = nVAlign >= nVAlignMixed;
    if (!s.isCellVAlignMixed)
        s.CellVAlign = arrVAlign[qBound(0, nVAlign, 3)];
    return s;
}
