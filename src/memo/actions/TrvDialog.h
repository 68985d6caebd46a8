#pragma once

#include <QDialog>

class QBoxLayout;
class QDialogButtonBox;

// Common ground of the editing commands' dialogs: Korean buttons, the memo's dialog font,
// Enter accepts.
class TrvDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TrvDialog(QWidget *AParent, const QString &ACaption);

protected:
    // 확인 and 취소 at the bottom of ALayout.
    QDialogButtonBox *pcAddButtons(QBoxLayout *ALayout);
};
