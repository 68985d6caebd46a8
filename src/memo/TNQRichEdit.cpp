#include "TNQRichEdit.h"

#include "TNQRichDocument.h"
#include "TNQDocumentBackground.h"
#include "TNQMimeHandler.h"

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QPainter>
#include <QScrollBar>

TNQRichEdit::TNQRichEdit(QWidget *AParent) : QTextEdit(AParent)
{
    setDocument(new TNQRichDocument(this));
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
        const QRect area = viewport()->rect();
        switch (TNQDocumentBackground::fcPictureMode(document())) {
        case TNQDocumentBackground::pmStretched:
            p.drawImage(area, picture);
            break;
        case TNQDocumentBackground::pmCentered: {
            QRect place(QPoint(), picture.size());
            place.moveCenter(area.center());
            p.drawImage(place.topLeft(), picture);
            break;
        }
        case TNQDocumentBackground::pmTiled:
            p.drawTiledPixmap(area, QPixmap::fromImage(picture),
                              QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
            break;
        }
    }
    QTextEdit::paintEvent(AEvent);
}

QMimeData *TNQRichEdit::createMimeDataFromSelection() const
{
    return FMimeHandler ? FMimeHandler->fcCreateMimeData(this)
                        : QTextEdit::createMimeDataFromSelection();
}

bool TNQRichEdit::canInsertFromMimeData(const QMimeData *ASource) const
{
    return FMimeHandler ? FMimeHandler->fcCanInsert(this, ASource)
                        : QTextEdit::canInsertFromMimeData(ASource);
}

void TNQRichEdit::insertFromMimeData(const QMimeData *ASource)
{
    if (FMimeHandler)
        FMimeHandler->pcInsert(this, ASource);
    else
        QTextEdit::insertFromMimeData(ASource);
}

void TNQRichEdit::inputMethodEvent(QInputMethodEvent *AEvent)
{
    // Qt's editor lets an input method commit into text that is only selectable.
    if (isReadOnly()) {
        AEvent->ignore();
        return;
    }
    QTextEdit::inputMethodEvent(AEvent);
}
