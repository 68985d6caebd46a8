#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// Shown the first time a user turns auto-hide on: what the option does, in a picture, and a
// box to never show it again.
class TfrmAutoHide : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kClientWidth = 534;
    static constexpr int kClientHeight = 246;
    static constexpr int kInfoWidth = 132;
    static constexpr int kStripHeight = 40;

    explicit TfrmAutoHide(QWidget *AParent = nullptr);

    QLabel *imgInfo = nullptr;
    QLabel *imgExplain = nullptr;
    QCheckBox *chkNeverShow = nullptr;
    QPushButton *btnOK = nullptr;

    // The pictures, drawn in the memo's own look: ASize in logical pixels, drawn at ARatio
    // device pixels to each so that they stay sharp on a scaled screen.
    static QPixmap fcInfoPicture(const QSize &ASize, qreal ARatio = 1);
    static QPixmap fcExplainPicture(const QSize &ASize, qreal ARatio = 1);

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void pcDrawPictures();
};
