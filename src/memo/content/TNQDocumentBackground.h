#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QString>
#include <QTextFormat>

class QTextDocument;

// Where a memo document keeps its background and margins, so that they travel with the
// content file: the root frame format's background brush (colour), its
// QTextFormat::BackgroundImageUrl property (name of a picture among the document's image
// resources) and its four margins. Qt's document layout fills the root frame's colour over
// all it paints but knows nothing of the picture: while a picture is set, the editor paints
// the colour and the picture itself and has the layout draw the text without a fill.
class TNQDocumentBackground
{
public:
    static QColor fcColor(const QTextDocument *ADocument); // invalid when none is set
    static void pcSetColor(QTextDocument *ADocument, const QColor &AColor); // invalid clears

    static QString fcPictureName(const QTextDocument *ADocument);
    static QImage fcPicture(const QTextDocument *ADocument); // null when none
    // Empty bytes clear the picture. False when the bytes are no picture.
    static bool pcSetPicture(QTextDocument *ADocument, const QByteArray &AEncoded);

    // How the picture covers the editor; kept in the root frame format beside the picture.
    enum TPictureMode
    {
        pmTiled = 0,
        pmStretched = 1,
        pmCentered = 2
    };
    static constexpr int nPictureModeProperty = QTextFormat::UserProperty + 1;
    static TPictureMode fcPictureMode(const QTextDocument *ADocument);
    static void pcSetPictureMode(QTextDocument *ADocument, TPictureMode AMode);

    static QMarginsF fcMargins(const QTextDocument *ADocument);
    static void pcSetMargins(QTextDocument *ADocument, const QMarginsF &AMargins);

    // The picture of an image resource, whichever form it was added in (QImage, QPixmap
    // or encoded bytes).
    static QImage fcResourceImage(const QTextDocument *ADocument, const QString &AstrName);
};
