#pragma once

#include "TrvDialog.h"

class QLineEdit;
class QPushButton;

// "하이퍼 링크": the text a link shows and the target it opens. Editing an existing link
// fills both in; an empty target takes the link away and keeps its text.
class TfrmHyperlink : public TrvDialog
{
    Q_OBJECT
public:
    explicit TfrmHyperlink(QWidget *AParent = nullptr);
    void SetLink(const QString &AText, const QString &ATarget, bool AisExisting);
    QString LinkText() const;
    QString Target() const;

    QLineEdit *edtText = nullptr;
    QLineEdit *edtTarget = nullptr;

private:
    void pcUpdateOk();

    bool FisExisting = false;
    QPushButton *FbtnOk = nullptr;
};
