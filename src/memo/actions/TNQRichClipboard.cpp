#include "TNQRichClipboard.h"

#include "TNQRichDocument.h"
#include "TNQMemoDocumentFile.h"
#include "TNQRichMimeData.h"
#include "TRVStyle.h"
#include "TrvLayoutPause.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>

const QString TNQRichClipboard::strNativeFormat = QStringLiteral("application/x-pinaro-memo");

namespace {
const QString strDataScheme = QStringLiteral("data:");

// Every picture name used in a document, in order.
QStringList fcImageNames(const QTextDocument *ADocument)
{
    QStringList names;
    for (QTextBlock block = ADocument->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat fmt = it.fragment().charFormat();
            if (fmt.isImageFormat() && !names.contains(fmt.toImageFormat().name()))
                names.append(fmt.toImageFormat().name());
        }
    return names;
}

void pcRenameImages(QTextDocument *ADocument, const QHash<QString, QString> &ANames)
{
    if (ANames.isEmpty())
        return;
    QTextCursor cursor(ADocument);
    for (QTextBlock block = ADocument->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat fmt = fragment.charFormat().toImageFormat();
            if (!fmt.isValid() || !ANames.contains(fmt.name()))
                continue;
            fmt.setName(ANames.value(fmt.name()));
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(fmt);
        }
}

// Moves the pictures of ASource into ATarget under the target's names (a picture is named by
// its bytes, so one already there is not added twice).
void pcCarryPictures(const QTextDocument *ABytesFrom, QTextDocument *ARenamed,
                     QTextDocument *ATarget)
{
    QHash<QString, QString> renamed;
    for (const QString &name : fcImageNames(ARenamed)) {
        const QByteArray bytes = TNQMemoDocumentFile::fcPictureBytes(ABytesFrom, name);
        if (bytes.isEmpty())
            continue;
        const QString added = TNQMemoDocumentFile::fcAddImage(ATarget, bytes);
        if (!added.isEmpty() && added != name)
            renamed.insert(name, added);
    }
    pcRenameImages(ARenamed, renamed);
}

QByteArray fcReadPictureFile(const QString &APath)
{
    QFile file(APath);
    if (file.size() > TNQRichClipboard::nMaxPictureBytes || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return QImage::fromData(bytes).isNull() ? QByteArray() : bytes;
}

QByteArray fcDataUrlBytes(const QString &AUrl)
{
    const qsizetype comma = AUrl.indexOf(QLatin1Char(','));
    if (comma < 0 || !AUrl.left(comma).endsWith(QLatin1String(";base64")))
        return {};
    return QByteArray::fromBase64(AUrl.mid(comma + 1).toLatin1());
}

bool fcIsPictureFile(const QUrl &AUrl)
{
    return AUrl.isLocalFile() && QFileInfo(AUrl.toLocalFile()).isFile() &&
           QImageReader(AUrl.toLocalFile()).canRead();
}

QList<QUrl> fcLocalFiles(const QMimeData *AData)
{
    QList<QUrl> files;
    if (AData->hasUrls())
        for (const QUrl &url : AData->urls())
            if (url.isLocalFile() && QFileInfo::exists(url.toLocalFile()))
                files.append(url);
    return files;
}

QList<QUrl> fcWebUrls(const QMimeData *AData)
{
    QList<QUrl> urls;
    if (AData->hasUrls())
        for (const QUrl &url : AData->urls())
            if (!url.isLocalFile() && url.isValid() && !url.scheme().isEmpty())
                urls.append(url);
    return urls;
}

// The clipboard's text without formatting: its plain text, else the text of its HTML or of
// the program's own format (a browser or an editor may offer those alone).
QString fcPlainText(const QMimeData *AData)
{
    if (AData->hasText() && !AData->text().isEmpty())
        return AData->text();
    if (AData->hasHtml())
        return QTextDocumentFragment::fromHtml(AData->html()).toPlainText();
    if (const auto *own = qobject_cast<const TNQRichMimeData *>(AData))
        return own->Fragment().toPlainText();
    return {};
}

void pcSelectAfter(QTextEdit *AEditor, const QTextCursor &ACursor)
{
    if (AEditor)
        AEditor->setTextCursor(ACursor);
}

// About how many characters a paste in AForm brings in (the encoded size where finding the
// exact count would cost a decoding): enough to tell a large paste from a small one.
qsizetype fcIncomingSize(const QMimeData *AData, TNQRichClipboard::TForm AForm)
{
    switch (AForm) {
    case TNQRichClipboard::pfNative:
        if (const auto *own = qobject_cast<const TNQRichMimeData *>(AData))
            return own->Fragment().toPlainText().size();
        return AData->data(TNQRichClipboard::strNativeFormat).size();
    case TNQRichClipboard::pfHtml:
        return AData->html().size();
    case TNQRichClipboard::pfText:
        return AData->hasText() ? AData->text().size() : AData->html().size();
    case TNQRichClipboard::pfFiles:
    case TNQRichClipboard::pfPicture:
    case TNQRichClipboard::pfUrls:
        break;
    }
    return 0;
}

// After a large paste the memo is laid out again in the background, from the top; the caret
// after the pasted text comes into view once the layout has reached it, unless the user has
// moved it by then. Showing it at once would hold the memo up until all of it is laid out.
void pcShowCaretWhenLaidOut(QTextEdit *AEditor)
{
    constexpr int nPollMs = 15;
    constexpr int nWaitMs = 10000; // then shown at the cost of laying out the rest at once
    const int nCaret = AEditor->textCursor().position();
    const QDeadlineTimer deadline(nWaitMs);
    auto *poll = new QTimer(AEditor);
    poll->setInterval(nPollMs);
    QObject::connect(poll, &QTimer::timeout, AEditor, [AEditor, poll, nCaret, deadline] {
        const QTextCursor caret = AEditor->textCursor();
        if (caret.position() != nCaret || caret.hasSelection()) {
            poll->stop();
            poll->deleteLater();
            return;
        }
        // Laid out, and the view's scroll range has grown to take it in.
        const QTextLayout *lines = caret.block().layout();
        if ((!lines || lines->lineCount() == 0 ||
             lines->position().y() + lines->boundingRect().height() >
                 AEditor->verticalScrollBar()->maximum() + AEditor->viewport()->height()) &&
            !deadline.hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        AEditor->ensureCursorVisible();
    });
    poll->start();
}
} // namespace

QByteArray TNQRichClipboard::fcEncodeSelection(const QTextCursor &ASelection)
{
    return TNQRichMimeData(ASelection).data(strNativeFormat);
}

void TNQRichClipboard::pcAddPictures(QTextDocument *ADoc,
                                     const QHash<QString, QByteArray> &APictures)
{
    QHash<QString, QString> renamed;
    for (auto it = APictures.constBegin(); it != APictures.constEnd(); ++it) {
        const QString added =
            it.value().isEmpty() ? QString() : TNQMemoDocumentFile::fcAddImage(ADoc, it.value());
        if (!added.isEmpty() && added != it.key())
            renamed.insert(it.key(), added);
    }
    pcRenameImages(ADoc, renamed);
}

bool TNQRichClipboard::pcInsertEncoded(QTextCursor &ACursor, const QByteArray &AData)
{
    TNQRichDocument part;
    if (!TNQMemoDocumentFile::fcLoadFromBytes(&part, AData))
        return false;
    pcCarryPictures(&part, &part, ACursor.document());
    ACursor.insertFragment(QTextDocumentFragment(&part));
    return true;
}

bool TNQRichClipboard::pcInsertPicture(QTextEdit *AEditor, QTextCursor &ACursor,
                                       const QByteArray &AData)
{
    const QString name = TNQMemoDocumentFile::fcAddImage(ACursor.document(), AData);
    if (name.isEmpty())
        return false;
    QTextImageFormat fmt;
    fmt.setName(name);
    // A picture wider than the memo is shown at the memo's width; the file keeps it whole.
    const QImage image = QImage::fromData(AData);
    if (AEditor) {
        const int nRoom =
            AEditor->viewport()->width() - 2 * int(ACursor.document()->documentMargin()) - 4;
        if (nRoom > 16 && image.width() > nRoom) {
            fmt.setWidth(nRoom);
            fmt.setHeight(double(image.height()) * nRoom / image.width());
        }
    }
    ACursor.insertImage(fmt);
    return true;
}

void TNQRichClipboard::pcInsertLink(QTextCursor &ACursor, const QString &AHref,
                                    const QString &AText)
{
    const QTextCharFormat before = ACursor.charFormat();
    QTextCharFormat fmt = TRVStyle::fcTextFormat(4); // "Jump 1"
    fmt.setAnchor(true);
    fmt.setAnchorHref(AHref);
    ACursor.insertText(AText.isEmpty() ? AHref : AText, fmt);
    ACursor.setCharFormat(before); // what is typed next is no part of the link
}

void TNQRichClipboard::pcInsertHtml(QTextCursor &ACursor, const QString &AHtml)
{
    TNQRichDocument part;
    part.setDefaultFont(ACursor.document()->defaultFont());
    part.setHtml(AHtml);
    // Pictures the HTML carries inside itself or names on this computer come along; pictures
    // on the web are not fetched.
    QHash<QString, QString> renamed;
    for (const QString &name : fcImageNames(&part)) {
        QByteArray bytes;
        if (name.startsWith(strDataScheme))
            bytes = fcDataUrlBytes(name);
        else if (const QUrl url(name); url.isLocalFile())
            bytes = fcReadPictureFile(url.toLocalFile());
        const QString added = bytes.isEmpty()
                                  ? QString()
                                  : TNQMemoDocumentFile::fcAddImage(ACursor.document(), bytes);
        if (!added.isEmpty())
            renamed.insert(name, added);
    }
    pcRenameImages(&part, renamed);
    ACursor.insertFragment(QTextDocumentFragment(&part));
}

QMimeData *TNQRichClipboard::fcCreateMimeData(const QTextEdit *AEditor) const
{
    const QTextCursor cursor = AEditor->textCursor();
    if (!cursor.hasSelection())
        return new QMimeData;
    return new TNQRichMimeData(cursor);
}

QList<TNQRichClipboard::TForm> TNQRichClipboard::fcForms(const QMimeData *AData)
{
    QList<TForm> forms;
    if (!AData)
        return forms;
    if (AData->hasFormat(strNativeFormat))
        forms.append(pfNative);
    if (!fcLocalFiles(AData).isEmpty())
        forms.append(pfFiles);
    if (AData->hasHtml())
        forms.append(pfHtml);
    if (AData->hasImage())
        forms.append(pfPicture);
    if (!fcWebUrls(AData).isEmpty())
        forms.append(pfUrls);
    if (!fcPlainText(AData).isEmpty())
        forms.append(pfText);
    return forms;
}

QString TNQRichClipboard::fcFormCaption(TForm AForm)
{
    switch (AForm) {
    case pfNative:
        return QStringLiteral("메모 서식 (모든 서식과 그림, 표)");
    case pfFiles:
        return QStringLiteral("파일 (그림은 그림으로, 다른 파일은 링크로)");
    case pfHtml:
        return QStringLiteral("HTML 서식");
    case pfPicture:
        return QStringLiteral("그림");
    case pfUrls:
        return QStringLiteral("링크");
    case pfText:
        return QStringLiteral("서식 없는 텍스트");
    }
    return {};
}

bool TNQRichClipboard::fcCanInsert(const QTextEdit *, const QMimeData *AData) const
{
    // Asked at every move of the caret: HTML counts without reading its text.
    if (AData && AData->hasHtml() && !AData->html().isEmpty())
        return true;
    return !fcForms(AData).isEmpty();
}

void TNQRichClipboard::pcInsert(QTextEdit *AEditor, const QMimeData *AData) const
{
    const QList<TForm> forms = fcForms(AData);
    for (TForm form : forms)
        if (pcInsertAs(AEditor, AData, form))
            return;
}

bool TNQRichClipboard::pcInsertAs(QTextEdit *AEditor, const QMimeData *AData, TForm AForm)
{
    if (!AData || AEditor->isReadOnly())
        return false;
    QTextCursor cursor = AEditor->textCursor();
    const bool hadSelection = cursor.hasSelection();
    const TrvLayoutPause pause(AEditor, fcIncomingSize(AData, AForm));
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    bool isDone = false;
    switch (AForm) {
    case pfNative:
        if (const auto *own = qobject_cast<const TNQRichMimeData *>(AData)) {
            // Copied in this program: no need to go through the encoding.
            cursor.insertFragment(own->Fragment());
            pcAddPictures(cursor.document(), own->Pictures());
            isDone = true;
        } else {
            isDone = pcInsertEncoded(cursor, AData->data(strNativeFormat));
        }
        break;
    case pfFiles: {
        const QList<QUrl> files = fcLocalFiles(AData);
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (i > 0)
                cursor.insertBlock();
            const QString path = files.at(i).toLocalFile();
            const QByteArray bytes =
                fcIsPictureFile(files.at(i)) ? fcReadPictureFile(path) : QByteArray();
            if (bytes.isEmpty() || !pcInsertPicture(AEditor, cursor, bytes))
                pcInsertLink(cursor, files.at(i).toString(QUrl::FullyEncoded),
                             QFileInfo(path).fileName());
        }
        isDone = !files.isEmpty();
        break;
    }
    case pfHtml:
        pcInsertHtml(cursor, AData->html());
        isDone = true;
        break;
    case pfPicture: {
        const QImage image = qvariant_cast<QImage>(AData->imageData());
        if (image.isNull())
            break;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        isDone = pcInsertPicture(AEditor, cursor, png);
        break;
    }
    case pfUrls: {
        const QList<QUrl> urls = fcWebUrls(AData);
        for (qsizetype i = 0; i < urls.size(); ++i) {
            if (i > 0)
                cursor.insertBlock();
            pcInsertLink(cursor, urls.at(i).toString(QUrl::FullyEncoded), urls.at(i).toString());
        }
        isDone = !urls.isEmpty();
        break;
    }
    case pfText: {
        const QString text = fcPlainText(AData);
        cursor.insertText(text);
        isDone = !text.isEmpty();
        break;
    }
    }
    cursor.endEditBlock();
    // The editor's own caret has moved past what came in, as a typed text moves it; placed
    // anew it would be scrolled to, which lays out all of a large memo before it at once.
    const QTextCursor own = AEditor->textCursor();
    const bool isCaretThere = !own.hasSelection() && own.position() == cursor.position();
    if (isDone && pause.isActive() && isCaretThere)
        pcShowCaretWhenLaidOut(AEditor);
    else if (isDone)
        pcSelectAfter(AEditor, cursor);
    else if (hadSelection)
        AEditor->document()->undo(); // nothing came in: the selection comes back
    return isDone;
}
