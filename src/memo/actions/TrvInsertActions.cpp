/*
 * Binds the insert menu's shared actions to commands that ask the user, through dialogs, for a
 * file, picture, link, symbol or object properties, then hand the edit to TrvInsertCommands on a
 * copy of the editor's cursor and set the result back as the editor's cursor. Each dialog command
 * keeps the editor in a QPointer and checks it again after the modal exec. A state-update callback
 * enables the item-properties action only while the editor is editable and the caret is at a
 * picture, a horizontal line or a table. gstrLastFolder is shared by every open-file dialog in the
 * process.
 */
#include "TrvInsertActions.h"

#include "TNQMemoDocumentFile.h"
#include "NQMessageBox.h"
#include "TNQDialogOwner.h"
#include "TRVStyle.h"
#include "TfrmHyperlink.h"
#include "TfrmItemProperties.h"
#include "TfrmSymbol.h"
#include "TrvActionsResource.h"
#include "TrvInsertCommands.h"
#include "TrvLayoutPause.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextTable>

namespace {
// The folder the last file came from, for the next open dialog of this run.
QString gstrLastFolder;

// The picture files this computer can read (its image plugins decide).
QString fcPictureGlobs()
{
    // One glob per readable format; lower-casing can make two entries equal, so duplicates are
    // removed.
    QStringList globs;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        globs << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    globs.removeDuplicates();
    return globs.join(QLatin1Char(' '));
}

int fcPictureRoom(const QTextEdit *AEditor)
{
    // Pixel width left for a picture: the viewport minus the document margin on both sides and 4
    // more; an 800-pixel viewport with margin 4 gives 788.
    return AEditor->viewport()->width() - 2 * int(AEditor->document()->documentMargin()) - 4;
}

// An open-file dialog; the chosen file, or empty.
QString fcAskFile(QWidget *AParent, const QString &ACaption, const QString &AFilters)
{
    // Falls back to the home folder when no folder is remembered or it no longer exists.
    const bool isLastThere = !gstrLastFolder.isEmpty() && QDir(gstrLastFolder).exists();
    QFileDialog dialog(AParent, ACaption, isLastThere ? gstrLastFolder : QDir::homePath());
    dialog.setObjectName(QStringLiteral("od"));
    TNQDialogOwner::pcAttach(&dialog, AParent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The filter string is split on ";;" into one entry per filter.
    dialog.setNameFilters(AFilters.split(QStringLiteral(";;")));
    const int nResult = dialog.exec();
    // A cancelled dialog returns empty and leaves the remembered folder as it was.
    if (nResult != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    gstrLastFolder = QFileInfo(path).absolutePath();
    return path;
}

void pcWarn(const QString &AText, const QString &ACaption, QWidget *AParent)
{
    NQMessageBox::MessageBoxNQ(AText, ACaption, NQMessageBox::MB_OK | NQMessageBox::MB_ICONWARNING,
                               AParent);
}

// The text a new link over the selection shows: the selection as one line.
QString fcSelectionLine(const QTextCursor &ACursor)
{
    // selectedText marks paragraph and line breaks with Unicode separators; they become spaces,
    // embedded objects are dropped, and the ends are trimmed, so "a", a break, then "b " becomes
    // "a b".
    QString text = ACursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    text.remove(QChar::ObjectReplacementCharacter);
    return text.trimmed();
}

QSize fcNaturalSize(const QTextDocument *ADoc, const QString &AName)
{
    // The picture's stored bytes are read back; an unreadable picture gives an invalid size.
    QByteArray bytes = TNQMemoDocumentFile::fcPictureBytes(ADoc, AName);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    return reader.size();
}
} // namespace

QString TrvInsertActions::fcFileFilters()
{
    const QString text = QStringLiteral("*.txt *.text *.log *.csv");
    const QString html = QStringLiteral("*.html *.htm *.xhtml");
    const QString markdown = QStringLiteral("*.md *.markdown");
    const QString memo = QStringLiteral("*.dat");
    // The first filter joins all five pattern groups; each placeholder is used twice, once there
    // and once in its own filter.
    return QStringLiteral("넣을 수 있는 모든 파일 (%1 %2 %3 %4 %5);;텍스트 파일 (%1);;"
                          "HTML 문서 (%2);;마크다운 문서 (%3);;메모 파일 (%4);;그림 파일 (%5);;"
                          "모든 파일 (*)")
        .arg(text, html, markdown, memo, fcPictureGlobs());
}

QString TrvInsertActions::fcPictureFilters()
{
    return QStringLiteral("그림 파일 (%1);;모든 파일 (*)").arg(fcPictureGlobs());
}

void TrvInsertActions::pcBind(TrvActionsResource &AR)
{
    AR.pcSetCommand(AR.rvActionInsertFile1, [&AR](QTextEdit *AE) { pcInsertFile(AR, AE); });
    AR.pcSetCommand(AR.rvActionInsertPicture1, [&AR](QTextEdit *AE) { pcInsertPicture(AR, AE); });
    // The line is inserted on a copy of the cursor, which is then set back so the caret lands
    // where pcInsertHLine left it.
    AR.pcSetCommand(AR.rvActionInsertHLine1, [](QTextEdit *AE) {
        QTextCursor cursor = AE->textCursor();
        TrvInsertCommands::pcInsertHLine(cursor);
        AE->setTextCursor(cursor);
    });
    AR.pcSetCommand(AR.rvActionInsertHyperlink1,
                    [&AR](QTextEdit *AE) { pcInsertHyperlink(AR, AE); });
    AR.pcSetCommand(AR.rvActionInsertSymbol1, [&AR](QTextEdit *AE) { pcInsertSymbol(AR, AE); });
    AR.pcSetCommand(AR.rvActionItemProperties1, [&AR](QTextEdit *AE) { pcItemProperties(AR, AE); });
    // Item properties stay disabled in a read-only editor even when the caret is at an object.
    AR.pcAddStateUpdate([&AR](QTextEdit *AE, bool AisEditable) {
        AR.rvActionItemProperties1->setEnabled(AisEditable && fcHasObject(AE));
    });
}

void TrvInsertActions::pcInsertFile(TrvActionsResource &AR, QTextEdit *AEditor)
{
    const QPointer<QTextEdit> editor = AEditor;
    const QString path =
        fcAskFile(AR.fcDialogParent(AEditor), QStringLiteral("파일 삽입"), fcFileFilters());
    if (path.isEmpty() || !editor)
        return;
    QTextCursor cursor = editor->textCursor();
    TrvInsertCommands::TInsertResult result;
    {
        // The scope ends the layout pause before the cursor is set back or a warning is shown.
        const TrvLayoutPause pause(editor);
        result = TrvInsertCommands::fcInsertFile(cursor, path, fcPictureRoom(editor));
    }
    // The result converts to true on success; otherwise strError holds the message shown.
    if (result)
        editor->setTextCursor(cursor);
    else
        pcWarn(result.strError, QStringLiteral("파일 삽입"), AR.fcDialogParent(editor));
}

void TrvInsertActions::pcInsertPicture(TrvActionsResource &AR, QTextEdit *AEditor)
{
    const QPointer<QTextEdit> editor = AEditor;
    const QString path =
        fcAskFile(AR.fcDialogParent(AEditor), QStringLiteral("그림 삽입"), fcPictureFilters());
    if (path.isEmpty() || !editor)
        return;
    QFile file(path);
    QByteArray bytes;
    // A file over the size limit, or one that cannot be opened, leaves the bytes empty;
    // fcInsertPicture rejects those, so every failure ends in the same warning.
    if (file.size() <= TrvInsertCommands::nMaxFileBytes && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    QTextCursor cursor = editor->textCursor();
    if (TrvInsertCommands::fcInsertPicture(cursor, bytes, fcPictureRoom(editor)))
        editor->setTextCursor(cursor);
    else
        pcWarn(QStringLiteral("그림 파일을 읽을 수 없습니다.\n%1").arg(path),
               QStringLiteral("그림 삽입"), AR.fcDialogParent(editor));
}

void TrvInsertActions::pcInsertHyperlink(TrvActionsResource &AR, QTextEdit *AEditor)
{
    const QPointer<QTextEdit> editor = AEditor;
    // The link under the caret or selection is found before the dialog. Without one, the dialog
    // starts with the selection as one line and an empty target.
    const QTextCursor link = TrvInsertCommands::fcLinkAt(AEditor->textCursor());
    TfrmHyperlink dialog(AR.fcDialogParent(AEditor));
    if (link.isNull())
        dialog.SetLink(fcSelectionLine(AEditor->textCursor()), QString(), false);
    else
        dialog.SetLink(link.selectedText(), link.charFormat().anchorHref(), true);
    // The starting text is kept to tell later whether the user edited it.
    const QString strShown = dialog.LinkText();
    if (dialog.exec() != QDialog::Accepted || !editor)
        return;
    // When editing an existing link, the cursor spans that whole link rather than the user's
    // selection.
    QTextCursor cursor = link.isNull() ? editor->textCursor() : link;
    // An unchanged text over a selection keeps the selection as it is (pictures and all).
    const bool isKeepText = cursor.hasSelection() && dialog.LinkText() == strShown;
    // A new link over an unchanged selection only gets link formatting; every other case replaces
    // the text through pcSetLink.
    if (link.isNull() && isKeepText)
        TrvInsertCommands::pcLinkSelection(cursor, dialog.Target());
    else
        TrvInsertCommands::pcSetLink(cursor, dialog.LinkText(), dialog.Target());
    editor->setTextCursor(cursor);
}

void TrvInsertActions::pcInsertSymbol(TrvActionsResource &AR, QTextEdit *AEditor)
{
    const QPointer<QTextEdit> editor = AEditor;
    TfrmSymbol dialog(AR.fcDialogParent(AEditor));
    // The dialog shows its glyphs in the font at the caret.
    dialog.SetSymbolFont(
        TRVStyle::fcFontAt(AEditor->textCursor(), AEditor->document()->defaultFont()));
    if (dialog.exec() != QDialog::Accepted || !editor || dialog.Symbol().isEmpty())
        return;
    QTextCursor cursor = editor->textCursor();
    TrvInsertCommands::pcInsertSymbol(cursor, dialog.Symbol());
    editor->setTextCursor(cursor);
    // The symbol is remembered only after it has been inserted.
    TfrmSymbol::pcRemember(dialog.Symbol());
}

void TrvInsertActions::pcItemProperties(TrvActionsResource &AR, QTextEdit *AEditor)
{
    const QPointer<QTextEdit> editor = AEditor;
    const QTextCursor cursor = AEditor->textCursor();
    // Picture first, then horizontal line, then table: the same order fcHasObject tests them in.
    QTextCursor picture = TrvInsertCommands::fcPictureAt(cursor);
    if (!picture.isNull()) {
        const QTextImageFormat fmt = picture.charFormat().toImageFormat();
        QSize natural = fcNaturalSize(AEditor->document(), fmt.name());
        // The 1x1 fallback keeps the height calculation below from dividing by a zero width.
        if (!natural.isValid())
            natural = QSize(1, 1);
        QSize shown = natural;
        if (fmt.hasProperty(QTextFormat::ImageWidth))
            shown.setWidth(qRound(fmt.width()));
        if (fmt.hasProperty(QTextFormat::ImageHeight))
            shown.setHeight(qRound(fmt.height()));
        else if (fmt.hasProperty(QTextFormat::ImageWidth))
            shown.setHeight(qRound(double(shown.width()) * natural.height() / natural.width()));
        TfrmItemProperties dialog(AR.fcDialogParent(AEditor));
        dialog.SetPicture(natural, shown, fmt.verticalAlignment());
        if (dialog.exec() != QDialog::Accepted || !editor)
            return;
        const QSize size = dialog.PictureSize();
        // The picture's own size is kept as no size at all, so it follows the picture.
        const bool isNatural = size == natural;
        // A size of 0 clears the stored width or height, so the picture shows at its natural size.
        TrvInsertCommands::pcSetPictureFormat(picture, isNatural ? 0 : size.width(),
                                              isNatural ? 0 : size.height(), dialog.PictureAlign());
        return;
    }
    if (TrvInsertCommands::fcIsHLine(cursor.blockFormat())) {
        TfrmItemProperties dialog(AR.fcDialogParent(AEditor));
        dialog.SetLine(TrvInsertCommands::fcHLineWidth(cursor.blockFormat()));
        if (dialog.exec() != QDialog::Accepted || !editor)
            return;
        // The cursor is taken from the editor again, through the checked pointer, after the dialog
        // has closed.
        QTextCursor line = editor->textCursor();
        TrvInsertCommands::pcSetHLineWidth(line, dialog.LineWidth());
        return;
    }
    // A table is handed to the table properties action, and only while that action is enabled.
    if (cursor.currentTable() && AR.rvActionTableProperties1->isEnabled())
        AR.rvActionTableProperties1->trigger();
}

bool TrvInsertActions::fcHasObject(const QTextEdit *AEditor)
{
    const QTextCursor cursor = AEditor->textCursor();
    // These are the three cases pcItemProperties handles, so the action is enabled only where it
    // can act.
    return !TrvInsertCommands::fcPictureAt(cursor).isNull() ||
           TrvInsertCommands::fcIsHLine(cursor.blockFormat()) || cursor.currentTable() != nullptr;
}
