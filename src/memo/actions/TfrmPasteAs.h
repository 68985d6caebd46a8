#pragma once

#include "TNQRichClipboard.h"
#include "TrvDialog.h"

class QListWidget;
class QMimeData;

// "확장 붙여넣기": the forms the clipboard offers, to paste one of them.
class TfrmPasteAs : public TrvDialog
{
    Q_OBJECT
public:
    TfrmPasteAs(QWidget *AParent, const QMimeData *AData);
    bool HasForms() const { return !FForms.isEmpty(); }
    TNQRichClipboard::TForm Form() const;

    QListWidget *lstForms = nullptr;

private:
    QList<TNQRichClipboard::TForm> FForms;
};
