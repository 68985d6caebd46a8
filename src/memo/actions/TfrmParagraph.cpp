/*
 * Builds the paragraph dialog and converts between its widgets and a TrvParaCommands::TParagraph:
 * SetParagraph loads alignment, indents, spacing and line height into the controls, and Paragraph
 * reads them back into a new value. Line spacing is split into a six-choice combo and one number
 * box. The first three choices fix the number at 100, 150 or 200 and disable the box. "배수" takes a
 * percentage, while "최소" and "고정" take pixels. pcLineSpacingChanged keeps the box's enabled state,
 * suffix and preset value in step with the combo, and it runs once in the constructor so the first
 * state already matches.
 */
#include "TfrmParagraph.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTextBlockFormat>
#include <QVBoxLayout>

namespace {
// Line spacing choices: single, 1.5 and double lines, a multiple, at least, exactly.
enum TLine
{
    // The order matches the combo items added to cboLineSpacing, and pcLineSpacingChanged relies
    // on every entry from lnMultiple on being one whose number the user types.
    lnSingle,
    ln15,
    lnDouble,
    lnMultiple,
    lnMinimum,
    lnFixed
};
// Indexed like the cboAlign items (left, centre, right, justify), so SetParagraph and Paragraph
// translate between an alignment and a combo index through this array.
const Qt::Alignment arrAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                  Qt::AlignJustify};

// A whole-pixel spin box from AnMin to 2000.
QSpinBox *fcPixels(int AnMin = 0)
{
    auto *spin = new QSpinBox;
    spin->setRange(AnMin, 2000);
    spin->setSuffix(QStringLiteral(" 픽셀"));
    return spin;
}
} // namespace

TfrmParagraph::TfrmParagraph(QWidget *AParent) : TrvDialog(AParent, QStringLiteral("단락"))
{
    setObjectName(QStringLiteral("frmParagraph"));
    auto *general = new QFormLayout;
    cboAlign = new QComboBox;
    cboAlign->addItems({QStringLiteral("왼쪽"), QStringLiteral("가운데"), QStringLiteral("오른쪽"),
                        QStringLiteral("양쪽")});
    general->addRow(QStringLiteral("정렬(&G):"), cboAlign);

    auto *indents = new QGroupBox(QStringLiteral("들여쓰기"));
    auto *indentForm = new QFormLayout(indents);
    edtLeft = fcPixels();
    edtRight = fcPixels();
    // A negative lower bound lets the first line hang left of the paragraph's left indent.
    edtFirstLine = fcPixels(-2000);
    indentForm->addRow(QStringLiteral("왼쪽(&L):"), edtLeft);
    indentForm->addRow(QStringLiteral("오른쪽(&R):"), edtRight);
    indentForm->addRow(QStringLiteral("첫 줄(&F):"), edtFirstLine);

    auto *spacing = new QGroupBox(QStringLiteral("간격"));
    auto *spacingForm = new QFormLayout(spacing);
    edtBefore = fcPixels();
    edtAfter = fcPixels();
    spacingForm->addRow(QStringLiteral("단락 앞(&B):"), edtBefore);
    spacingForm->addRow(QStringLiteral("단락 뒤(&E):"), edtAfter);
    auto *line = new QHBoxLayout;
    cboLineSpacing = new QComboBox;
    cboLineSpacing->addItems({QStringLiteral("1줄"), QStringLiteral("1.5줄"), QStringLiteral("2줄"),
                              QStringLiteral("배수"), QStringLiteral("최소"),
                              QStringLiteral("고정")});
    edtLineSpacing = new QDoubleSpinBox;
    // Only whole percentages or pixels, from 1 to 1000; a value loaded outside that range is
    // clamped by the spin box.
    edtLineSpacing->setDecimals(0);
    edtLineSpacing->setRange(1, 1000);
    line->addWidget(cboLineSpacing);
    line->addWidget(edtLineSpacing);
    auto *lineLabel = new QLabel(QStringLiteral("줄 간격(&N):"));
    // The buddy is the combo, so the mnemonic focuses the choice rather than the number.
    lineLabel->setBuddy(cboLineSpacing);
    spacingForm->addRow(lineLabel, line);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(general);
    layout->addWidget(indents);
    layout->addWidget(spacing);
    pcAddButtons(layout);
    // Connected before the call below so that later changes also update the box; the direct call
    // sets up index 0 (single), which disables the box and shows 100.
    connect(cboLineSpacing, &QComboBox::currentIndexChanged, this,
            &TfrmParagraph::pcLineSpacingChanged);
    pcLineSpacingChanged();
}

void TfrmParagraph::pcLineSpacingChanged()
{
    const int n = cboLineSpacing->currentIndex();
    // The box is editable only for a multiple, at least or exactly; the three presets are fixed.
    edtLineSpacing->setEnabled(n >= lnMultiple);
    edtLineSpacing->setSuffix(n == lnMultiple ? QStringLiteral(" %") : QStringLiteral(" 픽셀"));
    // Only the presets overwrite the number, so switching from 1.5줄 to 배수 starts the multiple at
    // 150 %.
    if (n == lnSingle)
        edtLineSpacing->setValue(100);
    else if (n == ln15)
        edtLineSpacing->setValue(150);
    else if (n == lnDouble)
        edtLineSpacing->setValue(200);
}

void TfrmParagraph::SetParagraph(const TrvParaCommands::TParagraph &AParagraph)
{
    // There is no break, so the last array entry whose bits are in Align wins; when none match,
    // the combo keeps the index it had.
    for (int i = 0; i < 4; ++i)
        if (AParagraph.Align & arrAlign[i])
            cboAlign->setCurrentIndex(i);
    // The stored indents are doubles shown as whole pixels, so 12.6 shows as 13.
    edtLeft->setValue(qRound(AParagraph.dLeft));
    edtRight->setValue(qRound(AParagraph.dRight));
    edtFirstLine->setValue(qRound(AParagraph.dFirstLine));
    edtBefore->setValue(qRound(AParagraph.dBefore));
    edtAfter->setValue(qRound(AParagraph.dAfter));
    // For example, a proportional height of 150 selects ln15, and 120 selects lnMultiple with 120
    // in the box. SingleHeight and any other type fall to the default case and stay lnSingle.
    const int nHeight = qRound(AParagraph.dLineHeight);
    int n = lnSingle;
    switch (AParagraph.nLineHeightType) {
    case QTextBlockFormat::ProportionalHeight:
        n = nHeight == 100   ? lnSingle
            : nHeight == 150 ? ln15
            : nHeight == 200 ? lnDouble
                             : lnMultiple;
        break;
    case QTextBlockFormat::MinimumHeight:
        n = lnMinimum;
        break;
    case QTextBlockFormat::FixedHeight:
        n = lnFixed;
        break;
    default:
        break;
    }
    // This runs before the value is set because a changed index fires pcLineSpacingChanged, which
    // may write a preset; the line after it then puts in the real height.
    cboLineSpacing->setCurrentIndex(n);
    edtLineSpacing->setValue(
        AParagraph.nLineHeightType == QTextBlockFormat::SingleHeight ? 100 : nHeight);
}

TrvParaCommands::TParagraph TfrmParagraph::Paragraph() const
{
    TrvParaCommands::TParagraph p;
    // qBound turns an index of -1 (no current item) into left alignment instead of reading outside
    // the array.
    p.Align = arrAlign[qBound(0, cboAlign->currentIndex(), 3)];
    p.dLeft = edtLeft->value();
    p.dRight = edtRight->value();
    p.dFirstLine = edtFirstLine->value();
    p.dBefore = edtBefore->value();
    p.dAfter = edtAfter->value();
    // 1.5줄 and 2줄 read the box, which pcLineSpacingChanged has set to 150 or 200. 1줄 is stored as
    // SingleHeight with 100, not as a proportional 100.
    switch (cboLineSpacing->currentIndex()) {
    case lnSingle:
        p.nLineHeightType = QTextBlockFormat::SingleHeight;
        p.dLineHeight = 100;
        break;
    case ln15:
    case lnDouble:
    case lnMultiple:
        p.nLineHeightType = QTextBlockFormat::ProportionalHeight;
        p.dLineHeight = edtLineSpacing->value();
        break;
    case lnMinimum:
        p.nLineHeightType = QTextBlockFormat::MinimumHeight;
        p.dLineHeight = edtLineSpacing->value();
        break;
    case lnFixed:
        p.nLineHeightType = QTextBlockFormat::FixedHeight;
        p.dLineHeight = edtLineSpacing->value();
        break;
    }
    return p;
}
