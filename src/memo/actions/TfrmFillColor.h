#pragma once

#include "TrvDialog.h"

class QRadioButton;
class TNQColorButton;

// "색 채움": one colour behind the selected text, its paragraphs, the caret's table cell or
// the whole table.
class TfrmFillColor : public TrvDialog
{
    Q_OBJECT
public:
    enum TTarget
    {
        ftText,
        ftParagraph,
        ftCell,
        ftTable
    };
    TfrmFillColor(QWidget *AParent, bool AisInTable);
    TTarget Target() const;
    void SetTarget(TTarget ATarget);

    TNQColorButton *btnColor = nullptr;
    QRadioButton *rbText = nullptr;
    QRadioButton *rbParagraph = nullptr;
    QRadioButton *rbCell = nullptr;
    QRadioButton *rbTable = nullptr;
};
