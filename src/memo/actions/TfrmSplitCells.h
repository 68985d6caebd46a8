#pragma once

#include "TrvDialog.h"

class QSpinBox;

// "셀 나누기": into how many rows and columns a merged cell is split, at most as many as it
// spans.
class TfrmSplitCells : public TrvDialog
{
    Q_OBJECT
public:
    TfrmSplitCells(QWidget *AParent, int AnRowSpan, int AnColumnSpan);

    QSpinBox *edtRows = nullptr;
    QSpinBox *edtColumns = nullptr;
};
