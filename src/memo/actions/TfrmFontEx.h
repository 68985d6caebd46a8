/*
 * Declares the font dialog. SetSettings fills its public controls and Settings reads them back as
 * one TFontSettings. The private pcPreview runs on every control change and redraws the sample.
 */
#pragma once

#include "TrvDialog.h"
#include "TrvFontCommands.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QSpinBox;
class TNQColorButton;

// "폰트 확장": every character setting of the selection at once, with a preview.
class TfrmFontEx : public TrvDialog
{
    Q_OBJECT
public:
    explicit TfrmFontEx(QWidget *AParent = nullptr);

    void SetSettings(const TrvFontCommands::TFontSettings &ASettings);
    TrvFontCommands::TFontSettings Settings() const;

    QFontComboBox *cboName = nullptr;
    QComboBox *cboStyle = nullptr;
    QSpinBox *edtSize = nullptr;
    QCheckBox *chkUnderline = nullptr;
    QCheckBox *chkStrikeout = nullptr;
    QCheckBox *chkOverline = nullptr;
    QCheckBox *chkAllCaps = nullptr;
    QComboBox *cboScript = nullptr;
    QSpinBox *edtSpacing = nullptr;
    TNQColorButton *btnColor = nullptr;
    TNQColorButton *btnBackColor = nullptr;
    QLabel *lblPreview = nullptr;

private:
    void pcPreview();
};
