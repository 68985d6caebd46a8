/*
 * A combo box for the width kind and a spin box for its amount, whose range and unit follow the
 * chosen kind.
 */
#include "TNQTableWidthEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSpinBox>

namespace {
// Combo items index this array: 0 automatic, 1 percent, 2 fixed pixels.
const QTextLength::Type arrTypes[] = {QTextLength::VariableLength, QTextLength::PercentageLength,
                                      QTextLength::FixedLength};
constexpr int nMaxPixels = 10000;
} // namespace

TNQTableWidthEdit::TNQTableWidthEdit(QWidget *AParent) : QWidget(AParent)
{
    cboWidthType = new QComboBox;
    cboWidthType->setObjectName(QStringLiteral("cboWidthType"));
    cboWidthType->addItems(
        {QStringLiteral("자동"), QStringLiteral("비율 (%)"), QStringLiteral("고정 (픽셀)")});
    edtWidth = new QSpinBox;
    edtWidth->setObjectName(QStringLiteral("edtWidth"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cboWidthType);
    layout->addWidget(edtWidth, 1);
    setFocusProxy(cboWidthType);
    connect(cboWidthType, &QComboBox::currentIndexChanged, this, &TNQTableWidthEdit::pcTypeChanged);
    SetWidth(QTextLength::PercentageLength, 100);
}

void TNQTableWidthEdit::pcTypeChanged()
{
    const QTextLength::Type type = WidthType();
    // Automatic has no amount, so the spin box is only disabled, not cleared.
    edtWidth->setEnabled(type != QTextLength::VariableLength);
    if (type == QTextLength::FixedLength) {
        edtWidth->setRange(10, nMaxPixels);
        edtWidth->setSuffix(QStringLiteral(" 픽셀"));
    } else {
        edtWidth->setRange(1, 100);
        edtWidth->setSuffix(QStringLiteral(" %"));
    }
}

void TNQTableWidthEdit::SetWidth(QTextLength::Type AType, double AValue)
{
    for (int i = 0; i < 3; ++i)
        if (arrTypes[i] == AType)
            cboWidthType->setCurrentIndex(i);
    // Setting an unchanged index emits no signal, and the range must suit the kind before the
    // value goes in; otherwise 600 fixed pixels under a 1–100 range would clamp to 100.
    pcTypeChanged();
    edtWidth->setValue(AType == QTextLength::VariableLength ? 100 : qRound(AValue));
}

QTextLength::Type TNQTableWidthEdit::WidthType() const
{
    // An empty combo gives index -1, which is read as automatic.
    return arrTypes[qBound(0, cboWidthType->currentIndex(), 2)];
}

double TNQTableWidthEdit::Value() const
{
    return edtWidth->value();
}
