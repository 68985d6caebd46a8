#pragma once

#include "TNQMimeHandler.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class QTextCursor;
class QTextDocument;
class QUrl;

// The memo editor's clipboard, drag and drop. Copying offers plain text, HTML (pictures
// inside as data addresses, so other programs show them) and the program's own format, which
// is the content file's encoding of the selection and so keeps everything; a picture selected
// alone is offered as a picture too. Pasting and dropping take the own format first, then
// files (a picture file becomes a picture, any other file a link), HTML, a picture, web
// addresses (links) and plain text.
class TNQRichClipboard : public TNQMimeHandler
{
public:
    static const QString strNativeFormat;

    QMimeData *fcCreateMimeData(const QTextEdit *AEditor) const override;
    bool fcCanInsert(const QTextEdit *AEditor, const QMimeData *AData) const override;
    void pcInsert(QTextEdit *AEditor, const QMimeData *AData) const override;

    // The forms a paste can take, best first, for "확장 붙여넣기".
    enum TForm
    {
        pfNative,
        pfFiles,
        pfHtml,
        pfPicture,
        pfUrls,
        pfText
    };
    static QList<TForm> fcForms(const QMimeData *AData);
    static QString fcFormCaption(TForm AForm);
    static bool pcInsertAs(QTextEdit *AEditor, const QMimeData *AData, TForm AForm);

    // Adds pictures (encoded bytes by the names ADoc's text uses) to ADoc's resources,
    // renaming them in the text where the document names them otherwise.
    static void pcAddPictures(QTextDocument *ADoc, const QHash<QString, QByteArray> &APictures);
    // The selection in the program's own format, and back.
    static QByteArray fcEncodeSelection(const QTextCursor &ASelection);
    static bool pcInsertEncoded(QTextCursor &ACursor, const QByteArray &AData);
    // Inserts a picture from its encoded bytes; false when they are no picture.
    static bool pcInsertPicture(QTextEdit *AEditor, QTextCursor &ACursor, const QByteArray &AData);
    // A link whose text is AText (the address when empty).
    static void pcInsertLink(QTextCursor &ACursor, const QString &AHref, const QString &AText);
    static void pcInsertHtml(QTextCursor &ACursor, const QString &AHtml);

    // Picture files larger than this are linked, not embedded.
    static constexpr qint64 nMaxPictureBytes = 64 * 1024 * 1024;
};
