#include "TNQRichEdit.h"

#include "NQDocumentBackground.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>

TNQRichEdit::TNQRichEdit(QWidget *AParent) : QTextEdit(AParent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptRichText(true);
    connect(document(), &QTextDocument::contentsChanged, this, &TNQRichEdit::pcApplyPalette);
}

void TNQRichEdit::SetRightMargin(int AnPixels)
{
    FnRightMargin = AnPixels;
    setViewportMargins(0, 0, AnPixels, 0);
}

void TNQRichEdit::SetDefaultColor(const QColor &AColor)
{
    FcolDefault = AColor;
    pcApplyPalette();
}

QColor TNQRichEdit::BackgroundColor() const
{
    const QColor own = TNQDocumentBackground::fcColor(document());
    return own.isValid() ? own : FcolDefault;
}

void TNQRichEdit::SetBackgroundColor(const QColor &AColor)
{
    TNQDocumentBackground::pcSetColor(document(), AColor);
    pcApplyPalette();
}

int TNQRichEdit::DocumentHeight() const
{
    return int(document()->documentLayout()->documentSize().height());
}

void TNQRichEdit::pcApplyPalette()
{
    const QColor colour = BackgroundColor();
    QPalette pal = palette();
    if (pal.color(QPalette::Base) == colour)
        return;
    pal.setColor(QPalette::Base, colour);
    setPalette(pal);
    emit backgroundChanged();
}

void TNQRichEdit::paintEvent(QPaintEvent *AEvent)
{
    const QImage picture = TNQDocumentBackground::fcPicture(document());
    if (!picture.isNull()) {
        QPainter p(viewport());
        p.drawTiledPixmap(viewport()->rect(), QPixmap::fromImage(picture),
                          QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    }
    QTextEdit::paintEvent(AEvent);
}
