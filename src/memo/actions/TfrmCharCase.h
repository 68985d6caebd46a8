/*
 * Declares the case dialog, whose four public radio buttons map one-to-one to the
 * TrvEditCommands::TCharCase values it reads and sets.
 */
#pragma once

#include "TrvDialog.h"
#include "TrvEditCommands.h"

class QRadioButton;

// "대소문자 변환": which change the selected letters get.
class TfrmCharCase : public TrvDialog
{
    Q_OBJECT
public:
    explicit TfrmCharCase(QWidget *AParent = nullptr);
    TrvEditCommands::TCharCase Case() const;
    void SetCase(TrvEditCommands::TCharCase ACase);

    QRadioButton *rbUpper = nullptr;
    QRadioButton *rbLower = nullptr;
    QRadioButton *rbTitle = nullptr;
    QRadioButton *rbToggle = nullptr;
};
