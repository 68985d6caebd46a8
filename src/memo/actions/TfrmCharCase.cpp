/*
 * A dialog of four radio buttons choosing how letter case changes, with upper case checked at
 * first.
 */
#include "TfrmCharCase.h"

#include <QRadioButton>
#include <QVBoxLayout>

TfrmCharCase::TfrmCharCase(QWidget *AParent) : TrvDialog(AParent, QStringLiteral("대소문자 변환"))
{
    setObjectName(QStringLiteral("frmCharCase"));
    auto *layout = new QVBoxLayout(this);
    rbUpper = new QRadioButton(QStringLiteral("모두 대문자로(&U) - ABC"));
    rbLower = new QRadioButton(QStringLiteral("모두 소문자로(&L) - abc"));
    rbTitle = new QRadioButton(QStringLiteral("단어의 첫 글자를 대문자로(&T) - Abc"));
    rbToggle = new QRadioButton(QStringLiteral("대소문자 바꾸기(&G) - aBC"));
    for (QRadioButton *rb : {rbUpper, rbLower, rbTitle, rbToggle})
        layout->addWidget(rb);
    rbUpper->setChecked(true);
    pcAddButtons(layout);
}

TrvEditCommands::TCharCase TfrmCharCase::Case() const
{
    // Upper case is also the answer when no button is checked.
    return rbLower->isChecked()    ? TrvEditCommands::ccLower
           : rbTitle->isChecked()  ? TrvEditCommands::ccTitle
           : rbToggle->isChecked() ? TrvEditCommands::ccToggle
                                   : TrvEditCommands::ccUpper;
}

void TfrmCharCase::SetCase(TrvEditCommands::TCharCase ACase)
{
    // The case value indexes this array directly, so it must lie in 0 to 3 in the order upper,
    // lower, title, toggle.
    QRadioButton *arr[] = {rbUpper, rbLower, rbTitle, rbToggle};
    arr[ACase]->setChecked(true);
}
