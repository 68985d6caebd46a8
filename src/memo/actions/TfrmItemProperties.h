#pragma once

#include "TrvDialog.h"

#include <QSize>
#include <QTextFormat>
#include <QTextLength>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

// "객체 속성": the size and alignment of a picture, or the width of a horizontal line.
class TfrmItemProperties : public TrvDialog
{
    Q_OBJECT
public:
    explicit TfrmItemProperties(QWidget *AParent = nullptr);

    // A picture of its own size ANatural shown at AShown (pixels).
    void SetPicture(const QSize &ANatural, const QSize &AShown,
                    QTextCharFormat::VerticalAlignment AAlign);
    QSize PictureSize() const;
    QTextCharFormat::VerticalAlignment PictureAlign() const;

    void SetLine(const QTextLength &AWidth);
    QTextLength LineWidth() const;

    QGroupBox *grpPicture = nullptr;
    QSpinBox *edtWidth = nullptr;
    QSpinBox *edtHeight = nullptr;
    QCheckBox *chkKeepRatio = nullptr;
    QPushButton *btnOriginal = nullptr;
    QComboBox *cboAlign = nullptr;
    QLabel *lblNatural = nullptr;

    QGroupBox *grpLine = nullptr;
    QComboBox *cboLineUnit = nullptr;
    QSpinBox *edtLineWidth = nullptr;

private:
    void pcWidthChanged(int AnWidth);
    void pcHeightChanged(int AnHeight);
    void pcLineUnitChanged();

    QSize FNatural;
    bool FisSyncing = false;
};
