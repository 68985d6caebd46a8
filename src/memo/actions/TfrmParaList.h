#pragma once

#include "TrvDialog.h"

#include <QTextFormat>

class QListWidget;
class QSpinBox;

// "블렛과 넘버링": a list style (or none) and its level.
class TfrmParaList : public TrvDialog
{
    Q_OBJECT
public:
    explicit TfrmParaList(QWidget *AParent = nullptr);
    void SetStyle(QTextListFormat::Style AStyle);
    QTextListFormat::Style Style() const;

    QListWidget *lstStyles = nullptr;
    QSpinBox *edtLevel = nullptr;
};
