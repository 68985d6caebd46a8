/*
 * Gives each editing-command test a fresh data directory, a TNQRichEdit bound to its own
 * TrvActionsResource, a hook that answers IDYES and keeps each box's text, and handlers that
 * collect links in FOpened. The static helpers turn documents into strings or bytes a test can
 * compare. startWithMemos() serves tests that need the main form.
 */
#include "TMemoActionsFixture.h"

#include "NQMessageBox.h"
#include "NQPaths.h"
#include "NQTestFiles.h"
#include "TNQMemoDocumentFile.h"
#include "TNQRichClipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>

namespace {
// Every scheme a link in a memo may carry reaches openUrl().
const char *const kUrlSchemes[] = {"http", "https", "mailto", "file", "ftp", "ssh"};
} // namespace

QString TMemoActionsFixture::colorName(const QBrush &ABrush)
{
    // A red brush gives "#ff0000"; a brush with no style gives "none" whatever its colour.
    return ABrush.style() == Qt::NoBrush ? QStringLiteral("none") : ABrush.color().name();
}

QString TMemoActionsFixture::charAt(const QTextDocument *ADoc, int APos)
{
    QTextCursor c(const_cast<QTextDocument *>(ADoc));
    // charFormat() is the format of the character before the cursor, so the cursor sits one past
    // APos.
    c.setPosition(APos + 1);
    const QTextCharFormat f = c.charFormat();
    QString s;
    if (f.fontWeight() >= QFont::Bold)
        s += 'B';
    if (f.fontItalic())
        s += 'I';
    if (f.fontUnderline())
        s += 'U';
    if (f.fontStrikeOut())
        s += 'S';
    if (f.fontOverline())
        s += 'O';
    if (f.fontCapitalization() == QFont::AllUppercase)
        s += 'C';
    // Size and colours appear only when set on the character's own format. Bold italic 12 pt red
    // text reads "BI 12pt fg#ff0000"; text with only a size reads "12pt" once trimmed.
    if (f.hasProperty(QTextFormat::FontPointSize))
        s += QStringLiteral(" %1pt").arg(f.fontPointSize());
    if (!f.fontFamilies().toStringList().isEmpty())
        s += ' ' + f.fontFamilies().toStringList().join('/');
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        s += " fg" + colorName(f.foreground());
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        s += " bg" + colorName(f.background());
    return s.trimmed();
}

QByteArray TMemoActionsFixture::pngBytes(const QColor &AColor, int AW, int AH)
{
    QImage image(AW, AH, QImage::Format_ARGB32);
    image.fill(AColor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::unique_ptr<QTextDocument> TMemoActionsFixture::reloaded(const QTextDocument *ADoc)
{
    auto doc = std::make_unique<QTextDocument>();
    const bool isOK = bool(
        TNQMemoDocumentFile::fcLoadFromBytes(doc.get(), TNQMemoDocumentFile::fcSaveToBytes(ADoc)));
    // nullptr when the saved bytes fail to load.
    return isOK ? std::move(doc) : nullptr;
}

void TMemoActionsFixture::initTestCase()
{
    qRegisterMetaType<TAnswer>();
    qRegisterMetaType<TLook>();
    // A test handler stands for the desktop's: every web address reaches it.
    for (const char *scheme : kUrlSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openUrl");
}

void TMemoActionsFixture::cleanupTestCase()
{
    // The handlers are removed after the last test, so none outlive the class.
    for (const char *scheme : kUrlSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TMemoActionsFixture::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QDir().mkpath(FDir->filePath("data"));
    qputenv("PINARO_DATA_DIR", FDir->filePath("data").toUtf8());
    NQPaths::resetDataDirectory();
    FMessages.clear();
    FOpened.clear();
    NQMessageBox::setHook([this](const QString &AText, const QString &, unsigned) {
        FMessages << AText;
        return NQMessageBox::IDYES;
    });
    FrvAR = std::make_unique<TrvActionsResource>();
    FrvAR->pcSetShortCut();
    FEditor = std::make_unique<TNQRichEdit>();
    FEditor->SetMimeHandler(&FrvAR->Clipboard());
    FEditor->resize(400, 300);
    FrvAR->SetControl(FEditor.get());
    // The system clipboard starts empty in each test, so a paste sees only what that test copied.
    QGuiApplication::clipboard()->clear();
}

void TMemoActionsFixture::cleanup()
{
    // The action set lets go of the editor before the editor is destroyed.
    FrvAR->SetControl(nullptr);
    FEditor.reset();
    FrvAR.reset();
    NQMessageBox::setHook(nullptr);
}

std::unique_ptr<TfrmMain> TMemoActionsFixture::startWithMemos(int AnCount)
{
    QByteArray list = "<MemoList>";
    // For i = 2 this adds stamp 100000000002, caption "메모2" and Left 200, so the windows stand 100
    // pixels apart. AnCount 0 writes an empty list.
    for (int i = 1; i <= AnCount; ++i)
        list += "<Memo CreateDateTime=\"10000000000" + QByteArray::number(i) + "\" Caption=\"메모" +
                QByteArray::number(i) + "\" Visible=\"true\"><FormInfo Left=\"" +
                QByteArray::number(100 * i) +
                "\" Top=\"100\" Width=\"300\" Height=\"200\"/></Memo>";
    list += "</MemoList>";
    NQTestFiles::writeFile(FDir->filePath("data/nqmemo.xml"), list);
    auto main = std::make_unique<TfrmMain>();
    // The form is returned as soon as FormCreate() returns; nothing waits for its windows to show.
    main->FormCreate();
    return main;
}
