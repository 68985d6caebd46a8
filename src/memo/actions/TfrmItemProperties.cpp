/*
 * One dialog for two kinds of object. SetPicture shows the picture group and hides the line group;
 * SetLine does the reverse. The caller then reads PictureSize and PictureAlign, or LineWidth, to
 * match the mode it chose. With the ratio box checked, editing the width or height recomputes the
 * other value from the natural size FNatural. FisSyncing stops the two handlers from triggering
 * each other, and signal blockers keep values loaded by code from triggering them at all.
 */
#include "TfrmItemProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr int nMaxPixels = 10000;

// The order matches cboAlign's items, so a combo index is an index into this array.
const QTextCharFormat::VerticalAlignment arrAlign[] = {
    QTextCharFormat::AlignBaseline, QTextCharFormat::AlignTop, QTextCharFormat::AlignMiddle,
    QTextCharFormat::AlignBottom};

// The values are cboLineUnit indices: 0 is percent and 1 is pixels.
enum TLineUnit
{
    luPercent,
    luPixels
};

// Each picture dimension spin box runs from 1 to 10000 pixels.
QSpinBox *fcPixels()
{
    auto *spin = new QSpinBox;
    spin->setRange(1, nMaxPixels);
    spin->setSuffix(QStringLiteral(" 픽셀"));
    return spin;
}
} // namespace

TfrmItemProperties::TfrmItemProperties(QWidget *AParent)
    : TrvDialog(AParent, QStringLiteral("객체 속성"))
{
    setObjectName(QStringLiteral("frmItemProperties"));

    grpPicture = new QGroupBox(QStringLiteral("그림"));
    edtWidth = fcPixels();
    edtWidth->setObjectName(QStringLiteral("edtWidth"));
    edtHeight = fcPixels();
    edtHeight->setObjectName(QStringLiteral("edtHeight"));
    chkKeepRatio = new QCheckBox(QStringLiteral("가로세로 비율 유지(&K)"));
    chkKeepRatio->setChecked(true);
    btnOriginal = new QPushButton(QStringLiteral("원래 크기(&O)"));
    lblNatural = new QLabel;
    cboAlign = new QComboBox;
    cboAlign->setObjectName(QStringLiteral("cboAlign"));
    cboAlign->addItems({QStringLiteral("글자 기준선"), QStringLiteral("줄 위"),
                        QStringLiteral("줄 가운데"), QStringLiteral("줄 아래")});
    auto *pictureForm = new QFormLayout(grpPicture);
    pictureForm->addRow(QStringLiteral("너비(&W):"), edtWidth);
    pictureForm->addRow(QStringLiteral("높이(&H):"), edtHeight);
    pictureForm->addRow(QString(), chkKeepRatio);
    auto *natural = new QHBoxLayout;
    natural->addWidget(lblNatural, 1);
    natural->addWidget(btnOriginal);
    pictureForm->addRow(natural);
    pictureForm->addRow(QStringLiteral("세로 정렬(&V):"), cboAlign);

    grpLine = new QGroupBox(QStringLiteral("수평 선"));
    cboLineUnit = new QComboBox;
    cboLineUnit->addItems({QStringLiteral("메모 너비의 백분율"), QStringLiteral("픽셀")});
    edtLineWidth = new QSpinBox;
    edtLineWidth->setObjectName(QStringLiteral("edtLineWidth"));
    auto *lineForm = new QFormLayout(grpLine);
    lineForm->addRow(QStringLiteral("너비 단위(&U):"), cboLineUnit);
    lineForm->addRow(QStringLiteral("너비(&W):"), edtLineWidth);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grpPicture);
    layout->addWidget(grpLine);
    pcAddButtons(layout);

    connect(edtWidth, &QSpinBox::valueChanged, this, &TfrmItemProperties::pcWidthChanged);
    connect(edtHeight, &QSpinBox::valueChanged, this, &TfrmItemProperties::pcHeightChanged);
    // Both edits are blocked, so setting the natural width does not rescale the height before the
    // natural height is set. Sizes above 10000 are clamped.
    connect(btnOriginal, &QPushButton::clicked, this, [this] {
        const QSignalBlocker blockW(edtWidth);
        const QSignalBlocker blockH(edtHeight);
        edtWidth->setValue(FNatural.width());
        edtHeight->setValue(FNatural.height());
    });
    connect(cboLineUnit, &QComboBox::currentIndexChanged, this,
            &TfrmItemProperties::pcLineUnitChanged);
    // Sets the range and suffix for the initial unit, percent, because adding the items emits no
    // later change that would do it.
    pcLineUnitChanged();
}

void TfrmItemProperties::SetPicture(const QSize &ANatural, const QSize &AShown,
                                    QTextCharFormat::VerticalAlignment AAlign)
{
    setWindowTitle(QStringLiteral("그림 속성"));
    grpLine->hide();
    grpPicture->show();
    FNatural = ANatural;
    lblNatural->setText(
        QStringLiteral("원래 크기: %1 × %2 픽셀").arg(ANatural.width()).arg(ANatural.height()));
    // Blocked so that a shown size whose ratio differs from the natural one is loaded unchanged.
    const QSignalBlocker blockW(edtWidth);
    const QSignalBlocker blockH(edtHeight);
    edtWidth->setValue(AShown.width());
    edtHeight->setValue(AShown.height());
    const auto *found = std::find(std::begin(arrAlign), std::end(arrAlign), AAlign);
    // An alignment that is not in the table falls back to the baseline, index 0.
    cboAlign->setCurrentIndex(found == std::end(arrAlign) ? 0 : int(found - std::begin(arrAlign)));
    edtWidth->setFocus();
    edtWidth->selectAll();
}

QSize TfrmItemProperties::PictureSize() const
{
    return {edtWidth->value(), edtHeight->value()};
}

QTextCharFormat::VerticalAlignment TfrmItemProperties::PictureAlign() const
{
    // qBound keeps an index of -1, meaning no current item, inside the table.
    return arrAlign[qBound(0, cboAlign->currentIndex(), int(std::size(arrAlign)) - 1)];
}

void TfrmItemProperties::SetLine(const QTextLength &AWidth)
{
    setWindowTitle(QStringLiteral("수평 선 속성"));
    grpPicture->hide();
    grpLine->show();
    const bool isPixels = AWidth.type() == QTextLength::FixedLength;
    // Percentage and variable widths both map to percent; only a fixed length maps to pixels.
    cboLineUnit->setCurrentIndex(isPixels ? luPixels : luPercent);
    // Called directly because setCurrentIndex emits no signal when the index is unchanged. The
    // range must be set before the value is; otherwise, for example, 500 pixels loaded under the
    // percent range would be clamped to 100.
    pcLineUnitChanged();
    // A variable width carries no usable value, so it is shown as 100 %.
    const double dValue = AWidth.type() == QTextLength::VariableLength ? 100 : AWidth.rawValue();
    edtLineWidth->setValue(qRound(dValue));
    edtLineWidth->setFocus();
    edtLineWidth->selectAll();
}

QTextLength TfrmItemProperties::LineWidth() const
{
    return cboLineUnit->currentIndex() == luPixels
               ? QTextLength(QTextLength::FixedLength, edtLineWidth->value())
               : QTextLength(QTextLength::PercentageLength, edtLineWidth->value());
}

void TfrmItemProperties::pcWidthChanged(int AnWidth)
{
    // A zero natural width would make the division fail, so the ratio is not kept in that case.
    if (FisSyncing || !chkKeepRatio->isChecked() || FNatural.width() <= 0)
        return;
    FisSyncing = true;
    // Example: with a natural size of 400×300, a width of 200 gives 200 × 300 / 400 = 150, and the
    // result is kept at least 1.
    edtHeight->setValue(qMax(1, qRound(double(AnWidth) * FNatural.height() / FNatural.width())));
    FisSyncing = false;
}

void TfrmItemProperties::pcHeightChanged(int AnHeight)
{
    if (FisSyncing || !chkKeepRatio->isChecked() || FNatural.height() <= 0)
        return;
    FisSyncing = true;
    // The mirror of pcWidthChanged: natural 400×300 and a height of 150 give a width of 200.
    edtWidth->setValue(qMax(1, qRound(double(AnHeight) * FNatural.width() / FNatural.height())));
    FisSyncing = false;
}

void TfrmItemProperties::pcLineUnitChanged()
{
    const bool isPixels = cboLineUnit->currentIndex() == luPixels;
    edtLineWidth->setRange(1, isPixels ? nMaxPixels : 100);
    edtLineWidth->setSuffix(isPixels ? QStringLiteral(" 픽셀") : QStringLiteral(" %"));
}
