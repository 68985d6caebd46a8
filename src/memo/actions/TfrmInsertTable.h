#pragma once

#include "TrvDialog.h"
#include "TrvTableCommands.h"

class QSpinBox;
class TNQTableWidthEdit;

// "테이블 삽입": the size of the new table, its width and its lines.
class TfrmInsertTable : public TrvDialog
{
    Q_OBJECT
public:
    static constexpr int nMaxRows = 1000;
    static constexpr int nMaxColumns = 100;

    explicit TfrmInsertTable(QWidget *AParent = nullptr);
    void SetSettings(const TrvTableCommands::TTableSettings &ASettings);
    TrvTableCommands::TTableSettings Settings() const;

    QSpinBox *edtRows = nullptr;
    QSpinBox *edtColumns = nullptr;
    TNQTableWidthEdit *edtWidth = nullptr;
    QSpinBox *edtBorder = nullptr;
};
