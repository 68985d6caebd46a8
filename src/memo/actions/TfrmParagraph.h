/*
 * The paragraph dialog exposes its widgets as public fields. SetParagraph loads a
 * TrvParaCommands::TParagraph into them before the dialog is shown, and Paragraph builds one from
 * them afterwards. A private handler keeps the line-spacing number in step with its combo.
 */
#pragma once

#include "TrvDialog.h"
#include "TrvParaCommands.h"

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

// "단락": alignment, indents, spacing and line spacing of the paragraphs touched.
class TfrmParagraph : public TrvDialog
{
    Q_OBJECT
public:
    explicit TfrmParagraph(QWidget *AParent = nullptr);
    void SetParagraph(const TrvParaCommands::TParagraph &AParagraph);
    TrvParaCommands::TParagraph Paragraph() const;

    QComboBox *cboAlign = nullptr;
    QSpinBox *edtLeft = nullptr;
    QSpinBox *edtRight = nullptr;
    QSpinBox *edtFirstLine = nullptr;
    QSpinBox *edtBefore = nullptr;
    QSpinBox *edtAfter = nullptr;
    QComboBox *cboLineSpacing = nullptr;
    QDoubleSpinBox *edtLineSpacing = nullptr;

private:
    void pcLineSpacingChanged();
};
