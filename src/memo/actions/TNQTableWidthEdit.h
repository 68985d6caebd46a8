#pragma once

#include <QTextLength>
#include <QWidget>

class QComboBox;
class QSpinBox;

// A table's width as the table dialogs ask for it: automatic (as wide as the text needs), a
// share of the page in percent, or fixed pixels.
class TNQTableWidthEdit : public QWidget
{
    Q_OBJECT
public:
    explicit TNQTableWidthEdit(QWidget *AParent = nullptr);
    void SetWidth(QTextLength::Type AType, double AValue);
    QTextLength::Type WidthType() const;
    double Value() const;

    QComboBox *cboWidthType = nullptr;
    QSpinBox *edtWidth = nullptr;

private:
    void pcTypeChanged();
};
