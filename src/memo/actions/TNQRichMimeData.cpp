/*
 * Builds what a copy or drag of memo text offers, from a selection taken once in the constructor:
 * its fragment, the document's default font and the encoded bytes of each distinct picture in it.
 * formats lists plain text, HTML and the native format ahead of whatever the base class holds.
 * retrieveData builds each of these three forms only when first asked, then keeps it in FCache, so
 * later requests for the same type reuse it. HTML carries pictures inline as data addresses, and
 * the native form rebuilds a small document from the fragment and pictures and saves it.
 */
#include "TNQRichMimeData.h"

#include "TNQRichDocument.h"
#include "TNQMemoDocumentFile.h"
#include "TNQRichClipboard.h"
#include "TrvSelection.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTextCursor>
#include <QTextDocument>

namespace {
const QString strText = QStringLiteral("text/plain");
const QString strHtml = QStringLiteral("text/html");

QString fcDataUrl(const QByteArray &ABytes)
{
    // QBuffer takes a non-const pointer, but the bytes are only read here to sniff the picture's
    // format; when no format is recognised the address is labelled png.
    QBuffer buffer(const_cast<QByteArray *>(&ABytes));
    QByteArray format = QImageReader::imageFormat(&buffer);
    if (format.isEmpty())
        format = "png";
    return QStringLiteral("data:image/%1;base64,").arg(QString::fromLatin1(format)) +
           QString::fromLatin1(ABytes.toBase64());
}
} // namespace

TNQRichMimeData::TNQRichMimeData(const QTextCursor &ASelection)
    : FFragment(ASelection.selection()), FDefaultFont(ASelection.document()->defaultFont())
{
    const QTextDocument *doc = ASelection.document();
    TrvSelection::pcForEachFragment(ASelection, [&](int, int, const QTextCharFormat &AFormat) {
        if (!AFormat.isImageFormat())
            return;
        const QString name = AFormat.toImageFormat().name();
        if (!FPictures.contains(name))
            FPictures.insert(name, TNQMemoDocumentFile::fcPictureBytes(doc, name));
    });
    // A picture selected alone is also a picture for other programs.
    if (ASelection.selectionEnd() - ASelection.selectionStart() == 1 && FPictures.size() == 1) {
        const QImage image = QImage::fromData(FPictures.constBegin().value());
        if (!image.isNull())
            setImageData(image);
    }
}

QStringList TNQRichMimeData::formats() const
{
    return QStringList{strText, strHtml, TNQRichClipboard::strNativeFormat} + QMimeData::formats();
}

bool TNQRichMimeData::hasFormat(const QString &AMimeType) const
{
    return formats().contains(AMimeType);
}

QVariant TNQRichMimeData::retrieveData(const QString &AMimeType, QMetaType AType) const
{
    // Nothing clears the cache, which holds because the fragment and pictures are fixed at
    // construction.
    const auto cached = FCache.constFind(AMimeType);
    if (cached != FCache.constEnd())
        return *cached;
    QVariant value;
    if (AMimeType == strText)
        value = fcPlainText();
    else if (AMimeType == strHtml)
        value = fcHtml();
    else if (AMimeType == TNQRichClipboard::strNativeFormat)
        value = fcNative();
    else
        return QMimeData::retrieveData(AMimeType, AType);
    FCache.insert(AMimeType, value);
    return value;
}

QString TNQRichMimeData::fcPlainText() const
{
    QString text = FFragment.toPlainText();
    // Each picture sits in the text as U+FFFC, which would reach other programs as a stray
    // character.
    text.remove(QChar(QChar::ObjectReplacementCharacter));
    return text;
}

QString TNQRichMimeData::fcHtml() const
{
    QString html = FFragment.toHtml();
    // Every quoted occurrence of a picture's name is swapped, e.g. src="img" becoming
    // src="data:image/png;base64,…"; a picture with no bytes keeps its name.
    for (auto it = FPictures.constBegin(); it != FPictures.constEnd(); ++it)
        if (!it.value().isEmpty())
            html.replace(QLatin1Char('"') + it.key() + QLatin1Char('"'),
                         QLatin1Char('"') + fcDataUrl(it.value()) + QLatin1Char('"'));
    return html;
}

QByteArray TNQRichMimeData::fcNative() const
{
    // A document of its own lets the pictures be added as its resources, and copying the default
    // font makes text without an explicit font resolve as it did in the memo.
    TNQRichDocument part;
    part.setDefaultFont(FDefaultFont);
    QTextCursor(&part).insertFragment(FFragment);
    TNQRichClipboard::pcAddPictures(&part, FPictures);
    return TNQMemoDocumentFile::fcSaveToBytes(&part);
}
