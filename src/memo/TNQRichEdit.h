#pragma once

#include <QPixmap>
#include <QTextEdit>

class TNQMimeHandler;

// The memo's editor: no frame, no scroll bars of its own, a right margin that leaves room for
// the scroll gauge, and the document's background colour and picture painted behind the text.
class TNQRichEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit TNQRichEdit(QWidget *AParent = nullptr);

    void SetRightMargin(int AnPixels);
    int RightMargin() const { return FnRightMargin; }
    // Colour behind the text when the document sets none.
    void SetDefaultColor(const QColor &AColor);
    QColor BackgroundColor() const;
    void SetBackgroundColor(const QColor &AColor);
    int DocumentHeight() const;
    // Clipboard, drag and drop in the program's own formats; null leaves Qt's.
    void SetMimeHandler(const TNQMimeHandler *AHandler) { FMimeHandler = AHandler; }

signals:
    void backgroundChanged();

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *ASource) const override;
    void insertFromMimeData(const QMimeData *ASource) override;
    void inputMethodEvent(QInputMethodEvent *AEvent) override;

private:
    void pcApplyPalette();
    QRect fcSelectionArea() const;
    void pcRepaintSelection();
    QPixmap fcPicture();
    void pcPaintPicture(const QPixmap &APicture);
    int FnRightMargin = 0;
    QColor FcolDefault;
    const TNQMimeHandler *FMimeHandler = nullptr;
    QRect FSelectionArea; // what the selection covered when last drawn, in text coordinates
    QString FstrPictureName;
    QPixmap FPicture;
};
