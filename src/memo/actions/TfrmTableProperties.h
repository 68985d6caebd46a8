#pragma once

#include "TrvDialog.h"
#include "TrvTableCommands.h"

class QComboBox;
class QSpinBox;
class TNQColorButton;
class TNQTableWidthEdit;

// "테이블 속성": the caret's table: width, lines, room between and inside the cells,
// background, the table's place on the line and the cells' vertical alignment.
class TfrmTableProperties : public TrvDialog
{
    Q_OBJECT
public:
    explicit TfrmTableProperties(QWidget *AParent = nullptr);
    void SetSettings(const TrvTableCommands::TTableSettings &ASettings);
    // The row and column counts are those given to SetSettings.
    TrvTableCommands::TTableSettings Settings() const;

    TNQTableWidthEdit *edtWidth = nullptr;
    QSpinBox *edtBorder = nullptr;
    TNQColorButton *btnBorderColor = nullptr;
    QSpinBox *edtSpacing = nullptr;
    QSpinBox *edtPadding = nullptr;
    TNQColorButton *btnBackground = nullptr;
    QComboBox *cboAlign = nullptr;
    QComboBox *cboCellVAlign = nullptr;

private:
    TrvTableCommands::TTableSettings FSettings;
};
