#include "TNQRichEdit.h"

#include "TNQRichDocument.h"
#include "TNQDocumentBackground.h"
#include "TNQMimeHandler.h"
#include "TNQUnfilledRoot.h"

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

TNQRichEdit::TNQRichEdit(QWidget *AParent) : QTextEdit(AParent)
{
    setDocument(new TNQRichDocument(this));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptRichText(true);
    connect(document(), &QTextDocument::contentsChanged, this, &TNQRichEdit::pcApplyPalette);
    connect(this, &QTextEdit::selectionChanged, this, &TNQRichEdit::pcRepaintSelection);
    // A stretched or centred picture spans the whole text: when the text grows or shrinks,
    // the picture moves everywhere, not only where the text changed.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] {
                if (!FPicture.isNull() && TNQDocumentBackground::fcPictureMode(document()) !=
                                              TNQDocumentBackground::pmTiled)
                    viewport()->update();
            });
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

QRect TNQRichEdit::fcSelectionArea() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return {};
    QTextCursor first(document()), last(document());
    first.setPosition(cursor.selectionStart());
    last.setPosition(cursor.selectionEnd());
    const QRect top = cursorRect(first);
    const QRect bottom = cursorRect(last);
    // In the text's coordinates, down to a line's height below the last selected line.
    const int nScroll = verticalScrollBar()->value();
    return QRect(QPoint(0, qMin(top.top(), bottom.top()) + nScroll),
                 QPoint(viewport()->width(), bottom.bottom() + bottom.height() + nScroll));
}

void TNQRichEdit::pcRepaintSelection()
{
    // Selected text is drawn in the selection's colours, its underline too, and that lies
    // below the line where the Korean fonts put it; Qt repaints only the lines themselves
    // when the selection changes, so a line's height more is repainted under the text that
    // was and is selected.
    const QRect now = fcSelectionArea();
    const QRect area = now.united(FSelectionArea);
    FSelectionArea = now;
    if (!area.isEmpty())
        viewport()->update(area.translated(0, -verticalScrollBar()->value()));
}

QPixmap TNQRichEdit::fcPicture()
{
    // Decoded once per picture, not on every paint.
    const QString strName = TNQDocumentBackground::fcPictureName(document());
    if (strName != FstrPictureName) {
        FstrPictureName = strName;
        FPicture = strName.isEmpty()
                       ? QPixmap()
                       : QPixmap::fromImage(TNQDocumentBackground::fcPicture(document()));
    }
    return FPicture;
}

void TNQRichEdit::pcPaintPicture(const QPixmap &APicture)
{
    // The picture lies on the text, not on the window: it scrolls with it and covers the
    // whole text, or the whole view while the text is shorter.
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRect area(-scroll,
                     QSize(viewport()->width(), qMax(viewport()->height(), DocumentHeight())));
    QPainter p(viewport());
    switch (TNQDocumentBackground::fcPictureMode(document())) {
    case TNQDocumentBackground::pmStretched:
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(area, APicture);
        break;
    case TNQDocumentBackground::pmCentered: {
        QRect place(QPoint(), APicture.deviceIndependentSize().toSize());
        place.moveCenter(area.center());
        p.drawPixmap(place, APicture);
        break;
    }
    case TNQDocumentBackground::pmTiled:
        p.drawTiledPixmap(viewport()->rect(), APicture, scroll);
        break;
    }
}

void TNQRichEdit::paintEvent(QPaintEvent *AEvent)
{
    const QPixmap picture = fcPicture();
    if (picture.isNull()) {
        QTextEdit::paintEvent(AEvent);
        return;
    }
    // The viewport has filled the document's colour already; the picture goes on it and the
    // text on top. Qt's layout fills the root frame's colour over the area it paints, so it
    // paints with that colour left out. Where that cannot be done it is asked for no area:
    // it fills none then, but draws all the text of the document, however little is shown.
    pcPaintPicture(picture);
    const TNQUnfilledRoot unfilled(document());
    if (unfilled.fcIsActive()) {
        QTextEdit::paintEvent(AEvent);
        return;
    }
    QPaintEvent text(QRect{});
    QTextEdit::paintEvent(&text);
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
