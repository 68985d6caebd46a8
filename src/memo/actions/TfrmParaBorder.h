#pragma once

#include "TrvDialog.h"
#include "TrvParaCommands.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class TNQColorButton;

// "단락선과 배경": the line around the paragraphs, its colour and thickness, the space inside
// it and the colour behind them.
class TfrmParaBorder : public TrvDialog
{
    Q_OBJECT
public:
    explicit TfrmParaBorder(QWidget *AParent = nullptr);
    void SetBorder(const TrvParaCommands::TParaBorder &ABorder);
    TrvParaCommands::TParaBorder Border() const;

    QComboBox *cboStyle = nullptr;
    QSpinBox *edtWidth = nullptr;
    TNQColorButton *btnColor = nullptr;
    QSpinBox *edtPadding = nullptr;
    TNQColorButton *btnBackground = nullptr;
    QLabel *lblPreview = nullptr;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void pcPreview();
};
