// libFuzzer target: one memo content file (".dat"), through everything a memo does with it when
// it opens: read, lay out and paint in the memo's editor, then save and read back what was saved.
#include "NQFuzzSupport.h"

#include "TNQMemoDocumentFile.h"
#include "TNQRichEdit.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>

namespace {
constexpr qsizetype kHeaderSize = 28;
constexpr qsizetype kChecksumAt = 24;
constexpr qsizetype kLengthAt = 16;

void pcPutLE(QByteArray &AData, qsizetype AnAt, quint64 AnValue, int AnBytes)
{
    for (int i = 0; i < AnBytes; ++i)
        AData[AnAt + i] = char((AnValue >> (8 * i)) & 0xFF);
}

// Mutations rarely keep the body length and CRC-32 right, and without them the body parser
// would hardly ever run: make them match, as a file written whole would have them.
QByteArray fcWithValidHeader(QByteArray AData)
{
    if (AData.size() < kHeaderSize)
        return AData;
    pcPutLE(AData, kLengthAt, quint64(AData.size() - kHeaderSize), 8);
    const quint32 nCrc = TNQMemoDocumentFile::fcChecksum(QByteArrayView(AData).sliced(kHeaderSize));
    pcPutLE(AData, kChecksumAt, nCrc, 4);
    return AData;
}

// What a memo window does with its text on screen: lay it out at the memo's width, paint it
// with the background picture, scroll to the end.
void pcShowInEditor(TNQRichEdit &AEditor)
{
    AEditor.resize(180, 120);
    AEditor.document()->setTextWidth(AEditor.viewport()->width());
    AEditor.DocumentHeight();
    QImage image(AEditor.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    AEditor.render(&image);
    AEditor.moveCursor(QTextCursor::End);
    AEditor.ensureCursorVisible();
    AEditor.render(&image);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    NQFuzzSupport::pcStartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *AData, size_t ASize)
{
    const QByteArray input = NQFuzzSupport::fcInput(AData, ASize);
    TNQRichEdit editor;
    editor.setPlainText(QStringLiteral("이전 글"));
    // As it lies on disk (header checks), then with a header that fits (body parser).
    TNQMemoFileResult result = TNQMemoDocumentFile::fcLoadFromBytes(editor.document(), input);
    const QByteArray repaired = fcWithValidHeader(input);
    if (!result && repaired != input)
        result = TNQMemoDocumentFile::fcLoadFromBytes(editor.document(), repaired);
    if (!result) {
        // A file that cannot be read leaves the memo as it was, with a message for the user.
        if (editor.toPlainText() != QStringLiteral("이전 글"))
            NQFuzzSupport::pcFail("a failed load changed the document");
        if (result.strError.isEmpty())
            NQFuzzSupport::pcFail("a failed load without a message");
        return 0;
    }
    pcShowInEditor(editor);

    // Whatever was accepted is saved by the memo's next save; that file must read back, or
    // the memo would be lost at the next start.
    const QByteArray saved = TNQMemoDocumentFile::fcSaveToBytes(editor.document());
    QTextDocument again;
    const TNQMemoFileResult reread = TNQMemoDocumentFile::fcLoadFromBytes(&again, saved);
    if (!reread)
        NQFuzzSupport::pcFail("a saved file does not read back", reread.strError);
    if (again.toRawText() != editor.document()->toRawText())
        NQFuzzSupport::pcFail("the text changed through save and load");
    if (TNQMemoDocumentFile::fcSaveToBytes(&again) != saved)
        NQFuzzSupport::pcFail("saving what was read back gives other bytes");
    return 0;
}
