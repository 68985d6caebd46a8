#pragma once

#include "TrvDialog.h"

#include "TNQDocumentBackground.h"

#include <QByteArray>

class QLabel;
class QPushButton;
class QRadioButton;
class TNQColorButton;

// "배경": the memo's background picture (tiled, stretched or centred) and colour.
class TfrmBackground : public TrvDialog
{
    Q_OBJECT
public:
    explicit TfrmBackground(QWidget *AParent = nullptr);

    void SetPicture(const QByteArray &AEncoded);
    QByteArray Picture() const { return FPicture; }
    void SetMode(TNQDocumentBackground::TPictureMode AMode);
    TNQDocumentBackground::TPictureMode Mode() const;
    // False (after saying why) when the file is no picture.
    bool pcLoadFile(const QString &APath);

    TNQColorButton *btnColor = nullptr;
    QPushButton *btnBrowse = nullptr;
    QPushButton *btnClear = nullptr;
    QRadioButton *rbTiled = nullptr;
    QRadioButton *rbStretched = nullptr;
    QRadioButton *rbCentered = nullptr;
    QLabel *lblPreview = nullptr;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void pcBrowse();
    void pcPreview();
    QByteArray FPicture;
};
