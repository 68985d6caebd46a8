/*
 * Reads and writes the memo's background colour, background picture, picture mode and margins, all
 * kept in the root frame's format. Each setter copies the root frame format, changes one aspect
 * and sets the whole format back, so the other aspects are kept. The picture is stored by resource
 * name: pcSetPicture registers the bytes through TNQMemoDocumentFile::fcAddImage. fcPicture then
 * looks the name up again through fcResourceImage.
 */
#include "TNQDocumentBackground.h"

#include "TNQMemoDocumentFile.h"

#include <QPixmap>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

QColor TNQDocumentBackground::fcColor(const QTextDocument *ADocument)
{
    const QBrush brush = ADocument->rootFrame()->frameFormat().background();
    // A NoBrush background counts as no colour, so callers get an invalid QColor rather than the
    // brush's default colour.
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

void TNQDocumentBackground::pcSetColor(QTextDocument *ADocument, const QColor &AColor)
{
    QTextFrameFormat fmt = ADocument->rootFrame()->frameFormat();
    if (AColor.isValid())
        fmt.setBackground(AColor);
    else
        fmt.clearBackground();
    ADocument->rootFrame()->setFrameFormat(fmt);
}

QString TNQDocumentBackground::fcPictureName(const QTextDocument *ADocument)
{
    return ADocument->rootFrame()->frameFormat().stringProperty(QTextFormat::BackgroundImageUrl);
}

QImage TNQDocumentBackground::fcPicture(const QTextDocument *ADocument)
{
    const QString strName = fcPictureName(ADocument);
    return strName.isEmpty() ? QImage() : fcResourceImage(ADocument, strName);
}

bool TNQDocumentBackground::pcSetPicture(QTextDocument *ADocument, const QByteArray &AEncoded)
{
    QString strName;
    if (!AEncoded.isEmpty()) {
        // The picture is registered before the frame format is touched. A failed registration
        // returns false with the format unchanged.
        strName = TNQMemoDocumentFile::fcAddImage(ADocument, AEncoded);
        if (strName.isEmpty())
            return false;
    }
    QTextFrameFormat fmt = ADocument->rootFrame()->frameFormat();
    // Empty bytes leave strName empty, which removes the property.
    if (strName.isEmpty())
        fmt.clearProperty(QTextFormat::BackgroundImageUrl);
    else
        fmt.setProperty(QTextFormat::BackgroundImageUrl, strName);
    ADocument->rootFrame()->setFrameFormat(fmt);
    return true;
}

TNQDocumentBackground::TPictureMode
TNQDocumentBackground::fcPictureMode(const QTextDocument *ADocument)
{
    const int nMode = ADocument->rootFrame()->frameFormat().intProperty(nPictureModeProperty);
    // A missing property reads as 0, which is pmTiled. Any stored value other than pmStretched or
    // pmCentered also falls back to tiled.
    return nMode == pmStretched || nMode == pmCentered ? TPictureMode(nMode) : pmTiled;
}

void TNQDocumentBackground::pcSetPictureMode(QTextDocument *ADocument, TPictureMode AMode)
{
    QTextFrameFormat fmt = ADocument->rootFrame()->frameFormat();
    // Tiled is stored as the absence of the property, so a document that never chose a mode and
    // one set to tiled have the same format.
    if (AMode == pmTiled)
        fmt.clearProperty(nPictureModeProperty);
    else
        fmt.setProperty(nPictureModeProperty, int(AMode));
    ADocument->rootFrame()->setFrameFormat(fmt);
}

QMarginsF TNQDocumentBackground::fcMargins(const QTextDocument *ADocument)
{
    const QTextFrameFormat fmt = ADocument->rootFrame()->frameFormat();
    return {fmt.leftMargin(), fmt.topMargin(), fmt.rightMargin(), fmt.bottomMargin()};
}

void TNQDocumentBackground::pcSetMargins(QTextDocument *ADocument, const QMarginsF &AMargins)
{
    QTextFrameFormat fmt = ADocument->rootFrame()->frameFormat();
    fmt.setLeftMargin(AMargins.left());
    fmt.setTopMargin(AMargins.top());
    fmt.setRightMargin(AMargins.right());
    fmt.setBottomMargin(AMargins.bottom());
    ADocument->rootFrame()->setFrameFormat(fmt);
}

QImage TNQDocumentBackground::fcResourceImage(const QTextDocument *ADocument,
                                              const QString &AstrName)
{
    // resource() may call the document's resource provider, which can decode the picture at this
    // point and add it.
    const QVariant data = ADocument->resource(QTextDocument::ImageResource, QUrl(AstrName));
    switch (data.userType()) {
    case QMetaType::QImage:
        return data.value<QImage>();
    case QMetaType::QPixmap:
        return data.value<QPixmap>().toImage();
    // Bytes are left undecoded by fcDecodePicture when QImage::fromData fails. Trying again here
    // gives a null image in that case.
    case QMetaType::QByteArray:
        return QImage::fromData(data.toByteArray());
    default:
        return {};
    }
}
