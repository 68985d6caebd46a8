#include "TrvInsertCommands.h"

#include "TNQRichDocument.h"
#include "TNQMemoDocumentFile.h"
#include "TNQRichClipboard.h"
#include "TRVStyle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QUrl>

namespace {
const QChar chObject(QChar::ObjectReplacementCharacter);
const QByteArray strMemoMagic = QByteArrayLiteral("PinaroMD");
const QString strDataScheme = QStringLiteral("data:");

QString fcNoFileError(const QString &APath)
{
    return QStringLiteral("파일을 열 수 없습니다.\n%1").arg(APath);
}

QString fcKindError(const QString &APath)
{
    return QStringLiteral("이 파일은 메모에 넣을 수 있는 형식(텍스트, HTML, 마크다운, 그림, "
                          "메모 파일)이 아니거나 손상되었습니다.\n%1")
        .arg(APath);
}

QByteArray fcReadLocalPicture(const QString &APath)
{
    QFile file(APath);
    if (!QFileInfo(APath).isFile() || file.size() > TNQRichClipboard::nMaxPictureBytes ||
        !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return QImage::fromData(bytes).isNull() ? QByteArray() : bytes;
}

// The bytes of a picture an HTML or Markdown file names: inside itself, or a file on this
// computer (relative names from the file's folder). Pictures on the web are not fetched.
QByteArray fcPictureOfPage(const QString &AName, const QDir &AFolder)
{
    if (AName.startsWith(strDataScheme)) {
        const qsizetype comma = AName.indexOf(QLatin1Char(','));
        if (comma < 0 || !AName.left(comma).endsWith(QLatin1String(";base64")))
            return {};
        return QByteArray::fromBase64(AName.mid(comma + 1).toLatin1());
    }
    const QUrl url(AName);
    if (url.isLocalFile())
        return fcReadLocalPicture(url.toLocalFile());
    if (!url.scheme().isEmpty() && url.scheme().size() > 1)
        return {}; // web (a one-letter scheme is a drive, not a protocol)
    return fcReadLocalPicture(AFolder.absoluteFilePath(QUrl::fromPercentEncoding(AName.toUtf8())));
}

// Gives every picture of APart the bytes it names, added to ATarget's resources under the
// target's names, so the pictures come along when APart is inserted.
void pcCarryPagePictures(QTextDocument *APart, QTextDocument *ATarget, const QDir &AFolder)
{
    QHash<QString, QString> names; // as the page names it -> as the memo does
    QTextCursor cursor(APart);
    for (QTextBlock block = APart->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat fmt = fragment.charFormat().toImageFormat();
            if (!fmt.isValid())
                continue;
            if (!names.contains(fmt.name())) {
                const QByteArray bytes = fcPictureOfPage(fmt.name(), AFolder);
                names.insert(fmt.name(), bytes.isEmpty()
                                             ? QString()
                                             : TNQMemoDocumentFile::fcAddImage(ATarget, bytes));
            }
            const QString strName = names.value(fmt.name());
            if (strName.isEmpty())
                continue;
            fmt.setName(strName);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(fmt);
        }
}

TrvInsertCommands::TInsertResult fcInsertPage(QTextCursor &ACursor, const QString &AText,
                                              bool AisMarkdown, const QDir &AFolder)
{
    TNQRichDocument part;
    part.setDefaultFont(ACursor.document()->defaultFont());
    if (AisMarkdown)
        part.setMarkdown(AText);
    else
        part.setHtml(AText);
    pcCarryPagePictures(&part, ACursor.document(), AFolder);
    ACursor.insertFragment(QTextDocumentFragment(&part));
    return {true, {}};
}

QStringList fcSuffixes(TrvInsertCommands::TFileKind AKind)
{
    switch (AKind) {
    case TrvInsertCommands::fkHtml:
        return {"html", "htm", "xhtml"};
    case TrvInsertCommands::fkMarkdown:
        return {"md", "markdown", "mdown", "mkd"};
    case TrvInsertCommands::fkMemo:
        return {"dat"};
    default:
        return {};
    }
}

// The same paragraph's whole run of text with one link target, around APos.
QTextCursor fcLinkRun(const QTextBlock &ABlock, int APos, const QString &AHref)
{
    int nStart = -1;
    int nEnd = -1;
    for (auto it = ABlock.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.charFormat().isAnchor() || f.charFormat().anchorHref() != AHref) {
            if (nStart >= 0 && nStart <= APos && APos < nEnd)
                break;
            nStart = -1;
            continue;
        }
        if (nStart < 0)
            nStart = f.position();
        nEnd = f.position() + f.length();
    }
    if (nStart < 0 || APos < nStart || APos >= nEnd)
        return {};
    QTextCursor run(const_cast<QTextDocument *>(ABlock.document()));
    run.setPosition(nStart);
    run.setPosition(nEnd, QTextCursor::KeepAnchor);
    return run;
}

// The look of a link's text once it is a link no more.
QTextCharFormat fcUnlinked(QTextCharFormat AFormat)
{
    const int nStyle = TRVStyle::fcTextStyleNo(AFormat);
    if (nStyle == 4 || nStyle == 5) // "Jump 1", "Jump 2": back to normal text
        return TRVStyle::fcTextFormat(0);
    AFormat.setAnchor(false);
    AFormat.clearProperty(QTextFormat::AnchorHref);
    AFormat.clearProperty(QTextFormat::AnchorName);
    return AFormat;
}

QString fcHrefAt(const QTextCursor &ACursor, int APos)
{
    QTextCursor c(ACursor.document());
    c.setPosition(APos);
    if (c.atBlockEnd())
        return {};
    c.setPosition(APos + 1);
    const QTextCharFormat fmt = c.charFormat(); // the character just before APos + 1
    return fmt.isAnchor() ? fmt.anchorHref() : QString();
}
} // namespace

// ---------------------------------------------------------------- files

QString TrvInsertCommands::fcDecodeText(const QByteArray &ABytes)
{
    if (ABytes.isEmpty())
        return QStringLiteral("");
    // A byte-order mark says which encoding it is.
    if (const auto bom = QStringConverter::encodingForData(ABytes)) {
        QStringDecoder decoder(*bom);
        const QString text = decoder(ABytes);
        return decoder.hasError() ? QString() : text;
    }
    if (ABytes.contains('\0'))
        return {}; // binary
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(ABytes);
    if (!utf8.hasError())
        return text;
    // Older Korean text files are in the Korean code page.
    QStringDecoder korean("CP949");
    if (!korean.isValid())
        korean = QStringDecoder("EUC-KR");
    if (korean.isValid()) {
        const QString legacy = korean(ABytes);
        if (!korean.hasError())
            return legacy;
    }
    return {};
}

QString TrvInsertCommands::fcDecodeHtml(const QByteArray &ABytes)
{
    // A page says its own encoding in its head; without one, it is read as any text file.
    if (QStringConverter::encodingForHtml(ABytes) != QStringConverter::Utf8 ||
        ABytes.left(1024).toLower().contains("charset")) {
        QStringDecoder decoder = QStringDecoder::decoderForHtml(ABytes);
        if (decoder.isValid()) {
            const QString text = decoder(ABytes);
            if (!decoder.hasError())
                return text;
        }
    }
    return fcDecodeText(ABytes);
}

TrvInsertCommands::TFileKind TrvInsertCommands::fcFileKind(const QString &APath,
                                                           const QByteArray &ABytes)
{
    if (ABytes.startsWith(strMemoMagic))
        return fkMemo;
    // Rich text of other word processors is text too, but shown as such it is only its codes.
    if (ABytes.startsWith(QByteArrayLiteral("{\\rtf")))
        return fkUnknown;
    if (!ABytes.isEmpty() && !QImage::fromData(ABytes).isNull())
        return fkPicture;
    const QString strSuffix = QFileInfo(APath).suffix().toLower();
    for (TFileKind kind : {fkHtml, fkMarkdown, fkMemo})
        if (fcSuffixes(kind).contains(strSuffix))
            return kind;
    return fcDecodeText(ABytes).isNull() ? fkUnknown : fkText;
}

TrvInsertCommands::TInsertResult
TrvInsertCommands::fcInsertFile(QTextCursor &ACursor, const QString &APath, int AnMaxPictureWidth)
{
    QFile file(APath);
    if (!QFileInfo(APath).isFile() || !file.open(QIODevice::ReadOnly))
        return {false, fcNoFileError(APath)};
    if (file.size() > nMaxFileBytes)
        return {false, QStringLiteral("파일이 너무 커서 메모에 넣을 수 없습니다.\n%1").arg(APath)};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {false, fcNoFileError(APath)};

    const TFileKind kind = fcFileKind(APath, bytes);
    const QDir folder = QFileInfo(APath).absoluteDir();
    switch (kind) {
    case fkPicture:
        return fcInsertPicture(ACursor, bytes, AnMaxPictureWidth);
    case fkMemo: {
        // Checked whole before anything changes, so a damaged file leaves the memo as it was.
        TNQRichDocument part;
        const TNQMemoFileResult loaded = TNQMemoDocumentFile::fcLoadFromBytes(&part, bytes);
        if (!loaded)
            return {false, QStringLiteral("%1\n%2").arg(loaded.strError, APath)};
        ACursor.beginEditBlock();
        ACursor.removeSelectedText();
        const bool isOK = TNQRichClipboard::pcInsertEncoded(ACursor, bytes);
        ACursor.endEditBlock();
        return {isOK, isOK ? QString() : fcKindError(APath)};
    }
    case fkHtml:
    case fkMarkdown:
    case fkText: {
        const QString text = kind == fkHtml ? fcDecodeHtml(bytes) : fcDecodeText(bytes);
        if (text.isNull())
            return {false, fcKindError(APath)};
        ACursor.beginEditBlock();
        ACursor.removeSelectedText();
        if (kind == fkText)
            ACursor.insertText(text);
        else
            fcInsertPage(ACursor, text, kind == fkMarkdown, folder);
        ACursor.endEditBlock();
        return {true, {}};
    }
    case fkUnknown:
        break;
    }
    return {false, fcKindError(APath)};
}

TrvInsertCommands::TInsertResult TrvInsertCommands::fcInsertPicture(QTextCursor &ACursor,
                                                                    const QByteArray &ABytes,
                                                                    int AnMaxPictureWidth)
{
    const QImage image = QImage::fromData(ABytes);
    const QString strName =
        image.isNull() ? QString() : TNQMemoDocumentFile::fcAddImage(ACursor.document(), ABytes);
    if (strName.isEmpty())
        return {false, QStringLiteral("그림 파일을 읽을 수 없습니다.")};
    QTextImageFormat fmt;
    fmt.setName(strName);
    fmt.setVerticalAlignment(QTextCharFormat::AlignBaseline);
    // A picture wider than the memo is shown at the memo's width; the file keeps it whole.
    if (AnMaxPictureWidth > 16 && image.width() > AnMaxPictureWidth) {
        fmt.setWidth(AnMaxPictureWidth);
        fmt.setHeight(double(image.height()) * AnMaxPictureWidth / image.width());
    }
    ACursor.beginEditBlock();
    ACursor.removeSelectedText();
    ACursor.insertImage(fmt);
    ACursor.endEditBlock();
    return {true, {}};
}

// ---------------------------------------------------------------- lines

bool TrvInsertCommands::fcIsRightAfterTable(const QTextBlock &ABlock)
{
    const QTextBlock previous = ABlock.previous();
    if (ABlock.length() != 1 || !previous.isValid())
        return false;
    const QTextTable *table = QTextCursor(previous).currentTable();
    return table != nullptr && table->lastPosition() + 1 == ABlock.position();
}

void TrvInsertCommands::pcInsertHLine(QTextCursor &ACursor)
{
    ACursor.beginEditBlock();
    ACursor.removeSelectedText();
    QTextBlockFormat plain = ACursor.blockFormat();
    plain.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    plain.clearProperty(QTextFormat::PageBreakPolicy);
    // New paragraphs after a link do not carry it on.
    QTextCharFormat text = ACursor.charFormat();
    if (text.isAnchor())
        text = fcUnlinked(text);
    // The line gets a paragraph of its own, empty, so it is drawn across the middle of it.
    // Not the empty paragraph right after a table, though: Qt lays that one out beside the
    // table's last cell (for the caret), and a line there would only cover what is right of
    // the table.
    if (!ACursor.atBlockStart() || fcIsRightAfterTable(ACursor.block()))
        ACursor.insertBlock(plain, text);
    if (!ACursor.atBlockEnd()) {
        ACursor.insertBlock(plain, text);
        ACursor.movePosition(QTextCursor::PreviousBlock);
    }
    QTextBlockFormat line = plain;
    line.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 100));
    ACursor.setBlockFormat(line);
    if (ACursor.block().next().isValid()) {
        ACursor.movePosition(QTextCursor::NextBlock);
    } else {
        ACursor.insertBlock(plain, text); // what is typed next goes below the line
        ACursor.setCharFormat(text);
    }
    ACursor.endEditBlock();
}

bool TrvInsertCommands::fcIsHLine(const QTextBlockFormat &AFormat)
{
    return AFormat.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

QTextLength TrvInsertCommands::fcHLineWidth(const QTextBlockFormat &AFormat)
{
    return AFormat.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

void TrvInsertCommands::pcSetHLineWidth(QTextCursor &ACursor, const QTextLength &AWidth)
{
    QTextBlockFormat fmt;
    fmt.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, AWidth);
    ACursor.mergeBlockFormat(fmt);
}

// ---------------------------------------------------------------- links

QTextCursor TrvInsertCommands::fcLinkAt(const QTextCursor &ACursor)
{
    if (ACursor.isNull())
        return {};
    const int nFrom = ACursor.selectionStart();
    const int nTo = ACursor.selectionEnd();
    // The link under the caret: the character after it, else the one before it.
    QString strHref = fcHrefAt(ACursor, nFrom);
    int nPos = nFrom;
    if (strHref.isEmpty() && nFrom > 0 && nFrom == nTo) {
        strHref = fcHrefAt(ACursor, nFrom - 1);
        nPos = nFrom - 1;
    }
    if (strHref.isEmpty())
        return {};
    const QTextBlock block = ACursor.document()->findBlock(nPos);
    QTextCursor run = fcLinkRun(block, nPos, strHref);
    if (run.isNull() || run.selectionStart() > nFrom || run.selectionEnd() < nTo)
        return {}; // the selection reaches past the link: it is text for a new one
    return run;
}

void TrvInsertCommands::pcSetLink(QTextCursor &ACursor, const QString &AText,
                                  const QString &ATarget)
{
    const QString strTarget = ATarget.trimmed();
    const QString strText = AText.isEmpty() ? strTarget : AText;
    const QTextCursor link = fcLinkAt(ACursor);
    const bool isLink = ACursor.hasSelection() && !link.isNull() &&
                        link.selectionStart() == ACursor.selectionStart() &&
                        link.selectionEnd() == ACursor.selectionEnd();
    QTextCharFormat fmt = ACursor.charFormat(); // the link's own look when it is one
    ACursor.beginEditBlock();
    if (strTarget.isEmpty()) {
        // No target: a link's text stays, as plain text.
        if (isLink) {
            const QTextCharFormat plain = fcUnlinked(fmt);
            if (!AText.isEmpty() && AText != ACursor.selectedText())
                ACursor.insertText(AText, plain);
            else
                ACursor.setCharFormat(plain);
        }
    } else if (isLink) {
        fmt.setAnchorHref(strTarget);
        if (ACursor.selectedText() != strText) {
            ACursor.insertText(strText, fmt);
        } else {
            QTextCharFormat href;
            href.setAnchor(true);
            href.setAnchorHref(strTarget);
            ACursor.mergeCharFormat(href);
        }
    } else {
        ACursor.removeSelectedText();
        TNQRichClipboard::pcInsertLink(ACursor, strTarget, strText);
    }
    ACursor.endEditBlock();
}

void TrvInsertCommands::pcLinkSelection(QTextCursor &ACursor, const QString &ATarget)
{
    const QString strTarget = ATarget.trimmed();
    if (!ACursor.hasSelection() || strTarget.isEmpty())
        return;
    QTextCharFormat fmt = TRVStyle::fcTextFormat(4); // "Jump 1"
    fmt.setAnchor(true);
    fmt.setAnchorHref(strTarget);
    ACursor.mergeCharFormat(fmt);
    // The caret after the link, and what is typed there is no part of it.
    ACursor.setPosition(ACursor.selectionEnd());
    ACursor.setCharFormat(fcUnlinked(ACursor.charFormat()));
}

// ---------------------------------------------------------------- symbols

void TrvInsertCommands::pcInsertSymbol(QTextCursor &ACursor, const QString &ASymbol)
{
    if (ASymbol.isEmpty())
        return;
    QTextCharFormat fmt = ACursor.charFormat();
    // A symbol typed just after a link is no part of it; inside one it is.
    if (fmt.isAnchor() && fcHrefAt(ACursor, ACursor.selectionEnd()) != fmt.anchorHref())
        fmt = fcUnlinked(fmt);
    ACursor.insertText(ASymbol, fmt);
}

// ---------------------------------------------------------------- pictures

QTextCursor TrvInsertCommands::fcPictureAt(const QTextCursor &ACursor)
{
    if (ACursor.isNull())
        return {};
    const auto isPicture = [&ACursor](int APos) {
        if (APos < 0 || APos >= ACursor.document()->characterCount() - 1)
            return false;
        if (ACursor.document()->characterAt(APos) != chObject)
            return false;
        QTextCursor c(ACursor.document());
        c.setPosition(APos + 1);
        return c.charFormat().isImageFormat();
    };
    const auto selecting = [&ACursor](int APos) {
        QTextCursor c(ACursor.document());
        c.setPosition(APos);
        c.setPosition(APos + 1, QTextCursor::KeepAnchor);
        return c;
    };
    const int nFrom = ACursor.selectionStart();
    if (ACursor.hasSelection())
        return ACursor.selectionEnd() - nFrom == 1 && isPicture(nFrom) ? selecting(nFrom)
                                                                       : QTextCursor();
    if (isPicture(nFrom) && !ACursor.atBlockEnd())
        return selecting(nFrom);
    if (isPicture(nFrom - 1) && !ACursor.atBlockStart())
        return selecting(nFrom - 1);
    return {};
}

void TrvInsertCommands::pcSetPictureFormat(QTextCursor &APicture, double AdWidth, double AdHeight,
                                           QTextCharFormat::VerticalAlignment AAlign)
{
    QTextImageFormat fmt = APicture.charFormat().toImageFormat();
    if (!fmt.isValid())
        return;
    if (AdWidth > 0)
        fmt.setWidth(AdWidth);
    else
        fmt.clearProperty(QTextFormat::ImageWidth);
    if (AdHeight > 0)
        fmt.setHeight(AdHeight);
    else
        fmt.clearProperty(QTextFormat::ImageHeight);
    fmt.setVerticalAlignment(AAlign);
    APicture.setCharFormat(fmt);
}
