// The shared editing commands on real documents: each command family applied to a memo's
// editor, the result saved and read back through the content file; the shortcut table; the
// commands following the active memo; the font entries; the clipboard in every form.
#include "NQTestDialogs.h"
#include "TNQDocumentBackground.h"
#include "TNQMemoDocumentFile.h"
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TMemoActionBinder.h"
#include "TMemoDocToolsMenu.h"
#include "TMemoMenuImages.h"
#include "TMemoPopupMenu.h"
#include "TNQColorButton.h"
#include "TNQLinkOpener.h"
#include "TNQRichClipboard.h"
#include "TNQRichEdit.h"
#include "TRVStyle.h"
#include "TfrmBackground.h"
#include "TfrmCharCase.h"
#include "TfrmFillColor.h"
#include "TfrmFindReplace.h"
#include "TfrmFontEx.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"
#include "TfrmParaBorder.h"
#include "TfrmParaList.h"
#include "TfrmParagraph.h"
#include "TrvActionsResource.h"
#include "TrvEditCommands.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QTimer>

#include <functional>

#include "NQTestFiles.h"

namespace {
// A modal dialog a command opens is answered by this, then accepted.
using NQTestDialogs::answerNextDialog;
using NQTestDialogs::TAnswer;
// What a document looks like in the respect a command changes.
using TLook = std::function<QString(const QTextDocument *)>;

QString colorName(const QBrush &ABrush)
{
    return ABrush.style() == Qt::NoBrush ? QStringLiteral("none") : ABrush.color().name();
}

// The character format at a position, as letters: B bold, I italic, U underline, S strikeout,
// O overline, C all capitals, then size, family, colours.
QString charAt(const QTextDocument *ADoc, int APos)
{
    QTextCursor c(const_cast<QTextDocument *>(ADoc));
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

// The format of the N-th paragraph: alignment, left indent, line height, no-wrap, page break,
// background and list style.
QString blockAt(const QTextDocument *ADoc, int AN)
{
    const QTextBlock b = ADoc->findBlockByNumber(AN);
    const QTextBlockFormat f = b.blockFormat();
    QStringList s;
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    s << (a == Qt::AlignHCenter   ? "center"
          : a == Qt::AlignRight   ? "right"
          : a == Qt::AlignJustify ? "justify"
                                  : "left");
    if (f.leftMargin() != 0)
        s << QStringLiteral("indent%1").arg(f.leftMargin());
    if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        s << QStringLiteral("line%1").arg(f.lineHeight());
    if (f.nonBreakableLines())
        s << "nowrap";
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        s << "pagebreak";
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        s << "bg" + colorName(f.background());
    if (const QTextList *list = b.textList())
        s << QStringLiteral("list%1").arg(-int(list->format().style()));
    return s.join(' ');
}

QByteArray pngBytes(const QColor &AColor, int AW = 40, int AH = 30)
{
    QImage image(AW, AH, QImage::Format_ARGB32);
    image.fill(AColor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

int imageCount(const QTextDocument *ADoc)
{
    int n = 0;
    for (QTextBlock b = ADoc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QString name = it.fragment().charFormat().toImageFormat().name();
                if (!TNQMemoDocumentFile::fcPictureBytes(ADoc, name).isEmpty())
                    n += it.fragment().length(); // equal pictures side by side share a run
            }
    return n;
}

int tableCount(const QTextDocument *ADoc)
{
    int n = 0;
    for (QTextFrame *f : ADoc->rootFrame()->childFrames())
        if (qobject_cast<QTextTable *>(f))
            ++n;
    return n;
}

// A document saved and read back as the program does it.
std::unique_ptr<QTextDocument> reloaded(const QTextDocument *ADoc)
{
    auto doc = std::make_unique<QTextDocument>();
    const bool isOK = bool(
        TNQMemoDocumentFile::fcLoadFromBytes(doc.get(), TNQMemoDocumentFile::fcSaveToBytes(ADoc)));
    return isOK ? std::move(doc) : nullptr;
}

void select(QTextEdit *AEditor, int AFrom, int ATo)
{
    QTextCursor c(AEditor->document());
    if (ATo < 0) {
        c.select(QTextCursor::Document);
    } else {
        c.setPosition(AFrom);
        c.setPosition(ATo, QTextCursor::KeepAnchor);
    }
    AEditor->setTextCursor(c);
}
} // namespace

Q_DECLARE_METATYPE(TAnswer)
Q_DECLARE_METATYPE(TLook)

class TestEditCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void shortcutTable_data();
    void shortcutTable();
    void shortcutClashAndMenuKeys();
    void commands_data();
    void commands();
    void charCaseKeepsSelection_data();
    void charCaseKeepsSelection();
    void findAndReplace();
    void largeMemoKeepsItsView();
    void largePasteShowsTheCaret_data();
    void largePasteShowsTheCaret();
    void statesFollowTheEditor();
    void readOnlyMemoTakesNoEdits();
    void retargetingFollowsTheActiveMemo();
    void fontEntries();
    void copyBetweenMemosKeepsEverything();
    void htmlFromABrowser();
    void pictureAloneOnTheClipboard();
    void droppedPictureFile();
    void linkRisk_data();
    void linkRisk();
    void ctrlClickOpensLink();
    void menuHasEveryEntry();
    void accessKeysOfEachLevel();

private:
    std::unique_ptr<TfrmMain> startWithMemos(int AnCount);

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TrvActionsResource> FrvAR;
    std::unique_ptr<TNQRichEdit> FEditor;
    QStringList FMessages;
    QList<QUrl> FOpened;

public slots:
    void openUrl(const QUrl &AUrl) { FOpened << AUrl; }
};

void TestEditCommands::initTestCase()
{
    qRegisterMetaType<TAnswer>();
    qRegisterMetaType<TLook>();
    // A test handler stands for the desktop's: every web address reaches it.
    for (const char *scheme : {"http", "https", "mailto", "file", "ftp", "ssh"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openUrl");
}

void TestEditCommands::cleanupTestCase()
{
    for (const char *scheme : {"http", "https", "mailto", "file", "ftp", "ssh"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestEditCommands::init()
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
    QGuiApplication::clipboard()->clear();
}

void TestEditCommands::cleanup()
{
    FrvAR->SetControl(nullptr);
    FEditor.reset();
    FrvAR.reset();
    NQMessageBox::setHook(nullptr);
}

std::unique_ptr<TfrmMain> TestEditCommands::startWithMemos(int AnCount)
{
    QByteArray list = "<MemoList>";
    for (int i = 1; i <= AnCount; ++i)
        list += "<Memo CreateDateTime=\"10000000000" + QByteArray::number(i) + "\" Caption=\"메모" +
                QByteArray::number(i) + "\" Visible=\"true\"><FormInfo Left=\"" +
                QByteArray::number(100 * i) +
                "\" Top=\"100\" Width=\"300\" Height=\"200\"/></Memo>";
    list += "</MemoList>";
    NQTestFiles::writeFile(FDir->filePath("data/nqmemo.xml"), list);
    auto main = std::make_unique<TfrmMain>();
    main->FormCreate();
    return main;
}

// ---------------------------------------------------------------- shortcuts

void TestEditCommands::shortcutTable_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");
    // Every row of the editing shortcut table, written out as a person reads it.
    const char *rows[][2] = {
        {"rvActionPrintPreview1", "Ctrl+Alt+Q"},
        {"rvActionPrint1", "Ctrl+P"},
        {"rvActionPageSetup1", "Ctrl+Alt+Shift+P"},
        {"rvActionFind1", "Ctrl+F"},
        {"rvActionFindNext1", "F3"},
        {"rvActionReplace1", "Ctrl+H"},
        {"rvActionCut1", "Ctrl+X"},
        {"rvActionCopy1", "Ctrl+C"},
        {"rvActionPaste1", "Ctrl+V"},
        {"rvActionPasteSpecial1", "Ctrl+Alt+Q"},
        {"rvActionUndo1", "Ctrl+Z"},
        {"rvActionRedo1", "Ctrl+Shift+Z"},
        {"rvActionShowSpecialCharacters1", "Ctrl+Alt+Shift+S"},
        {"rvActionCharCase1", "Ctrl+Alt+Shift+K"},
        {"rvActionInsertPageBreak1", "Ctrl+Return"},
        {"rvActionSelectAll1", "Ctrl+A"},
        {"rvActionFontEx1", "Ctrl+Alt+F"},
        {"rvActionFontBold1", "Ctrl+B"},
        {"rvActionFontItalic1", "Ctrl+I"},
        {"rvActionFontUnderline1", "Ctrl+U"},
        {"rvActionFontGrowOnePoint1", "Ctrl+Alt+Up"},
        {"rvActionFontShrinkOnePoint1", "Ctrl+Alt+Down"},
        {"rvActionLineSpacing1001", "Ctrl+Alt+1"},
        {"rvActionLineSpacing1501", "Ctrl+Alt+2"},
        {"rvActionLineSpacing2001", "Ctrl+Alt+3"},
        {"rvActionFontColor1", "Ctrl+Alt+C"},
        {"rvActionFontBackColor1", "Ctrl+Alt+D"},
        {"rvActionParagraph1", "Ctrl+Alt+P"},
        {"rvActionParaBorder1", "Ctrl+Alt+B"},
        {"rvActionAlignLeft1", "Ctrl+1"},
        {"rvActionAlignCenter", "Ctrl+2"},
        {"rvActionAlignRight1", "Ctrl+3"},
        {"rvActionAlignJustify1", "Ctrl+4"},
        {"rvActionParaList1", "Ctrl+Alt+L"},
        {"rvActionParaBullets1", "Ctrl+Alt+U"},
        {"rvActionParaNumbering1", "Ctrl+Alt+N"},
        {"rvActionWordWrap1", "Ctrl+Alt+W"},
        {"rvActionIndentDec1", "Ctrl+Alt+Left"},
        {"rvActionIndentInc1", "Ctrl+Alt+Right"},
        {"rvActionParaColor1", "Ctrl+R"},
        {"rvActionBackground1", "Ctrl+Alt+G"},
        {"rvActionColor1", "Ctrl+G"},
        {"rvActionFillColor1", "Ctrl+Alt+O"},
        {"rvActionInsertPicture1", "Ctrl+Alt+I"},
        {"rvActionInsertHLine1", "Ctrl+Alt+H"},
        {"rvActionInsertHyperlink1", "Ctrl+L"},
        {"rvActionInsertSymbol1", "Ctrl+Alt+Y"},
        {"rvActionInsertTable1", "Ctrl+T"},
        {"rvActionTableInsertColLeft1", "Ctrl+Alt+Shift+Left"},
        {"rvActionTableInsertColRight1", "Ctrl+Alt+Shift+Right"},
        {"rvActionTableInsertRowsAbove1", "Ctrl+Alt+Shift+Up"},
        {"rvActionTableInsertRowsBelow1", "Ctrl+Alt+Shift+Down"},
        {"rvActionTableDeleteRows1", "Ctrl+Del"},
        {"rvActionTableDeleteCols1", "Shift+Del"},
        {"rvActionTableDeleteTable1", "Ctrl+Shift+Del"},
        {"rvActionTableSelectTable1", "Ctrl+Alt+Shift+F5"},
        {"rvActionTableSelectCols1", "Ctrl+Shift+F5"},
        {"rvActionTableSelectRows1", "Ctrl+Alt+F5"},
        {"rvActionTableSelectCell1", "F5"},
        {"rvActionTableCellVAlignTop1", "Ctrl+Alt+Shift+1"},
        {"rvActionTableCellVAlignMiddle1", "Ctrl+Alt+Shift+2"},
        {"rvActionTableCellVAlignBottom1", "Ctrl+Alt+Shift+3"},
        {"rvActionTableCellVAlignDefault1", "Ctrl+Alt+Shift+4"},
        {"rvActionTableCellLeftBorder1", "Ctrl+Alt+Shift+5"},
        {"rvActionTableCellTopBorder1", "Ctrl+Alt+Shift+6"},
        {"rvActionTableCellRightBorder1", "Ctrl+Alt+Shift+7"},
        {"rvActionTableCellBottomBorder1", "Ctrl+Alt+Shift+8"},
        {"rvActionTableCellAllBorders1", "Ctrl+Alt+Shift+9"},
        {"rvActionTableCellNoBorders1", "Ctrl+Alt+Shift+0"},
        {"rvActionTableSplitCells1", "Ctrl+Alt+Shift+D"},
        {"rvActionTableMergeCells1", "Ctrl+Alt+Shift+M"},
        {"rvActionTableGrid1", "Ctrl+Alt+Shift+V"},
        {"rvActionTableProperties1", "Ctrl+Alt+Shift+T"},
        // Not in the table: keeps its own key.
        {"rvActionItemProperties1", "Alt+Return"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestEditCommands::shortcutTable()
{
    QFETCH(QString, action);
    QFETCH(QString, key);
    QAction *a = FrvAR->fcAction(action);
    QVERIFY2(a, qPrintable(action));
    QCOMPARE(a->shortcut(), QKeySequence::fromString(key, QKeySequence::PortableText));
}

void TestEditCommands::shortcutClashAndMenuKeys()
{
    // Ctrl+Alt+Q belongs to two commands; a memo answers it with paste special.
    const QList<QAction *> live = FrvAR->WindowShortcutActions();
    QVERIFY(live.contains(FrvAR->rvActionPasteSpecial1));
    QVERIFY(!live.contains(FrvAR->rvActionPrintPreview1));
    // No other key is given to two live commands, nor to a command and a memo option.
    QHash<QKeySequence, QString> owners;
    for (QAction *a : live) {
        QVERIFY2(!owners.contains(a->shortcut()),
                 qPrintable(a->objectName() + " and " + owners.value(a->shortcut())));
        owners.insert(a->shortcut(), a->objectName());
    }
    TMemoPopupMenu menu(nullptr);
    for (QAction *option : menu.ShortcutActions())
        QVERIFY2(!owners.contains(option->shortcut()), qPrintable(option->text()));
}

// ---------------------------------------------------------------- the command families

void TestEditCommands::commands_data()
{
    QTest::addColumn<QString>("html"); // the document before
    QTest::addColumn<int>("from");     // the selection, -1 -1 for all
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("command"); // the action's field name, triggered once or more
    QTest::addColumn<int>("times");
    QTest::addColumn<TAnswer>("answer"); // for a command with a dialog
    QTest::addColumn<TLook>("look");
    QTest::addColumn<QString>("expected");

    const QString plain = QStringLiteral("<p>alpha beta</p><p>gamma</p>");
    const TLook first = [](const QTextDocument *d) { return charAt(d, 0); };
    const TLook last = [](const QTextDocument *d) { return charAt(d, d->characterCount() - 3); };
    const TLook firstBlock = [](const QTextDocument *d) { return blockAt(d, 0); };
    const TLook blocks = [](const QTextDocument *d) {
        QStringList s;
        for (int i = 0; i < d->blockCount(); ++i)
            s << blockAt(d, i);
        return s.join(" | ");
    };
    const TLook text = [](const QTextDocument *d) { return d->toPlainText(); };
    const TAnswer none;
    const auto color = [](const QColor &AColor) {
        return TAnswer([AColor](QDialog *w) {
            if (auto *dialog = qobject_cast<QColorDialog *>(w))
                dialog->setCurrentColor(AColor);
        });
    };

    // 폰트
    QTest::newRow("bold") << plain << -1 << -1 << "rvActionFontBold1" << 1 << none << first << "B";
    QTest::newRow("bold twice is off")
        << plain << -1 << -1 << "rvActionFontBold1" << 2 << none << first << "";
    QTest::newRow("bold on a part that is partly bold")
        << "<p><b>alpha</b> beta</p>" << 0 << 10 << "rvActionFontBold1" << 1 << none << last << "B";
    QTest::newRow("italic") << plain << 0 << 5 << "rvActionFontItalic1" << 1 << none << first
                            << "I";
    QTest::newRow("underline") << plain << 0 << 5 << "rvActionFontUnderline1" << 1 << none << first
                               << "U";
    QTest::newRow("strikeout") << plain << 0 << 5 << "rvActionFontStrikeout1" << 1 << none << first
                               << "S";
    QTest::newRow("overline") << plain << 0 << 5 << "rvActionFontOverline1" << 1 << none << first
                              << "O";
    QTest::newRow("all capitals") << plain << 0 << 5 << "rvActionFontAllCaps1" << 1 << none << first
                                  << "C";
    QTest::newRow("grow keeps mixed sizes apart")
        << "<p><span style='font-size:10pt'>ab</span><span style='font-size:20pt'>cd</span></p>"
        << -1 << -1 << "rvActionFontGrowOnePoint1" << 2 << none
        << TLook([](const QTextDocument *d) { return charAt(d, 0) + "," + charAt(d, 2); })
        << "12pt,22pt";
    QTest::newRow("shrink stops at one point")
        << "<p><span style='font-size:2pt'>ab</span></p>" << -1 << -1
        << "rvActionFontShrinkOnePoint1" << 3 << none << first << "1pt";
    QTest::newRow("line spacing 1.5") << plain << 0 << 1 << "rvActionLineSpacing1501" << 1 << none
                                      << firstBlock << "left line150";
    QTest::newRow("line spacing 2 on all") << plain << -1 << -1 << "rvActionLineSpacing2001" << 1
                                           << none << blocks << "left line200 | left line200";
    QTest::newRow("line spacing back to 1")
        << "<p style='line-height:200%'>x</p>" << 0 << 0 << "rvActionLineSpacing1001" << 1 << none
        << firstBlock << "left";
    QTest::newRow("font colour") << plain << 0 << 5 << "rvActionFontColor1" << 1
                                 << color(QColor("#ff0000")) << first << "fg#ff0000";
    QTest::newRow("text background colour") << plain << 0 << 5 << "rvActionFontBackColor1" << 1
                                            << color(QColor("#00ff00")) << first << "bg#00ff00";
    QTest::newRow("extended font dialog")
        << plain << 0 << 5 << "rvActionFontEx1" << 1 << TAnswer([](QDialog *w) {
               auto *d = qobject_cast<TfrmFontEx *>(w);
               d->cboName->setEditText("DejaVu Serif");
               d->cboStyle->setCurrentIndex(3);
               d->edtSize->setValue(15);
               d->chkUnderline->setChecked(true);
               d->btnColor->SetColor(QColor("#0000ff"));
           })
        << first << "BIU 15pt DejaVu Serif fg#0000ff";
    // 단락
    for (const auto &[name, field, expected] :
         {std::tuple{"centre", "rvActionAlignCenter", "center"},
          std::tuple{"right", "rvActionAlignRight1", "right"},
          std::tuple{"justify", "rvActionAlignJustify1", "justify"}})
        QTest::newRow(name) << plain << 0 << 1 << field << 1 << none << firstBlock << expected;
    QTest::newRow("left again") << "<p align=right>x</p>" << 0 << 0 << "rvActionAlignLeft1" << 1
                                << none << firstBlock << "left";
    QTest::newRow("indent") << plain << 0 << 0 << "rvActionIndentInc1" << 2 << none << firstBlock
                            << "left indent48";
    QTest::newRow("indent stops at 200")
        << plain << 0 << 0 << "rvActionIndentInc1" << 12 << none << firstBlock << "left indent200";
    QTest::newRow("outdent stops at 0")
        << "<p style='margin-left:30px'>x</p>" << 0 << 0 << "rvActionIndentDec1" << 3 << none
        << firstBlock << "left";
    QTest::newRow("word wrap off")
        << plain << 0 << 0 << "rvActionWordWrap1" << 1 << none << firstBlock << "left nowrap";
    QTest::newRow("bullets on both") << plain << -1 << -1 << "rvActionParaBullets1" << 1 << none
                                     << blocks << "left list1 | left list1";
    QTest::newRow("numbering") << plain << 0 << 0 << "rvActionParaNumbering1" << 1 << none
                               << firstBlock << "left list4";
    QTest::newRow("bullets twice are off")
        << plain << 0 << 0 << "rvActionParaBullets1" << 2 << none << firstBlock << "left";
    QTest::newRow("list dialog: upper roman")
        << plain << -1 << -1 << "rvActionParaList1" << 1
        << TAnswer([](QDialog *w) { qobject_cast<TfrmParaList *>(w)->lstStyles->setCurrentRow(8); })
        << blocks << "left list8 | left list8";
    // A list restyled whole stays one list: numbering runs on through it, survives an edit
    // in its middle and goes back in one undo step; part of a list becomes a list of its own.
    const QString threeBullets = "<ul><li>a</li><li>b</li><li>c</li></ul>";
    const TLook marks = [](const QTextDocument *d) {
        QSet<const QTextList *> lists;
        QStringList shown;
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
            const QTextList *list = b.textList();
            if (list)
                lists.insert(list);
            shown << (!list                                                 ? QStringLiteral("-")
                      : list->format().style() == QTextListFormat::ListDisc ? QStringLiteral("*")
                                                                            : list->itemText(b));
        }
        return QStringLiteral("%1 lists: %2").arg(lists.size()).arg(shown.join(' '));
    };
    QTest::newRow("numbering over a whole list")
        << threeBullets << -1 << -1 << "rvActionParaNumbering1" << 1 << none << marks
        << "1 lists: 1. 2. 3.";
    QTest::newRow("numbering over a whole list, then a paragraph in its middle")
        << threeBullets << -1 << -1 << "rvActionParaNumbering1" << 1 << none
        << TLook([marks](const QTextDocument *d) {
               if (d->blockCount() == 3) {
                   QTextCursor c(d->findBlockByNumber(0));
                   c.movePosition(QTextCursor::EndOfBlock);
                   c.insertBlock();
                   c.insertText("new");
               }
               return marks(d);
           })
        << "1 lists: 1. 2. 3. 4.";
    QTest::newRow("numbering over a whole list is one undo step")
        << threeBullets << -1 << -1 << "rvActionParaNumbering1" << 1 << none
        << TLook([marks](const QTextDocument *d) {
               const_cast<QTextDocument *>(d)->undo();
               return marks(d);
           })
        << "1 lists: * * *";
    QTest::newRow("numbering over the middle of a list")
        << "<ul><li>a</li><li>b</li><li>c</li><li>d</li></ul>" << 2 << 4 << "rvActionParaNumbering1"
        << 1 << none << marks << "2 lists: * 1. 2. *";
    QTest::newRow("numbering over a list and a paragraph after it")
        << threeBullets + "<p>d</p>" << -1 << -1 << "rvActionParaNumbering1" << 1 << none << marks
        << "1 lists: 1. 2. 3. 4.";
    QTest::newRow("paragraph background")
        << plain << 0 << 0 << "rvActionParaColor1" << 1 << color(QColor("#ffff00")) << firstBlock
        << "left bg#ffff00";
    QTest::newRow("fill colour on the text")
        << plain << 0 << 5 << "rvActionFillColor1" << 1 << TAnswer([](QDialog *w) {
               auto *d = qobject_cast<TfrmFillColor *>(w);
               d->btnColor->SetColor(QColor("#123456"));
               d->rbText->setChecked(true);
           })
        << first << "bg#123456";
    QTest::newRow("paragraph dialog")
        << plain << 0 << 0 << "rvActionParagraph1" << 1 << TAnswer([](QDialog *w) {
               auto *d = qobject_cast<TfrmParagraph *>(w);
               d->cboAlign->setCurrentIndex(2);
               d->edtLeft->setValue(30);
               d->cboLineSpacing->setCurrentIndex(1);
           })
        << firstBlock << "right indent30 line150";
    QTest::newRow("paragraph border: a box with a line and colour")
        << plain << 0 << 0 << "rvActionParaBorder1" << 1 << TAnswer([](QDialog *w) {
               auto *d = qobject_cast<TfrmParaBorder *>(w);
               d->cboStyle->setCurrentIndex(3); // 파선
               d->edtWidth->setValue(2);
               d->btnColor->SetColor(QColor("#aa0000"));
               d->btnBackground->SetColor(QColor("#eeeeff"));
           })
        << TLook([](const QTextDocument *d) {
               const QList<QTextFrame *> frames = d->rootFrame()->childFrames();
               if (frames.size() != 1)
                   return QStringLiteral("%1 frames").arg(frames.size());
               const QTextFrameFormat f = frames.first()->frameFormat();
               QTextCursor inner(frames.first()->firstCursorPosition());
               inner.setPosition(frames.first()->lastPosition(), QTextCursor::KeepAnchor);
               QStringList after;
               for (QTextBlock b = d->findBlock(frames.first()->lastPosition() + 1); b.isValid();
                    b = b.next())
                   after << b.text();
               return QStringLiteral("%1 %2 %3 %4 [%5] then %6")
                   .arg(int(f.borderStyle()))
                   .arg(f.border())
                   .arg(colorName(f.borderBrush()), colorName(f.background()), inner.selectedText(),
                        after.join('|'));
           })
        // 2: dashed; the paragraph after the box follows it at once.
        << QStringLiteral("2 2 #aa0000 #eeeeff [alpha beta] then gamma");
    // A box keeps its first paragraph as it was (Qt's frame leaves its formats outside) and
    // adds no empty paragraph before it, except at the start of the memo or of a table cell,
    // where a plain one has to stand. Brackets mark paragraphs in a box or a cell.
    const TLook boxed = [](const QTextDocument *d) {
        QStringList shown;
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
            QString s = b.text().isEmpty() ? QStringLiteral("_") : b.text();
            if (b.textList())
                s += '*';
            if ((b.blockFormat().alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter)
                s += '^';
            if (d->frameAt(b.position()) != d->rootFrame())
                s = '[' + s + ']';
            shown << s;
        }
        return shown.join(' ');
    };
    const TAnswer acceptAsIs = [](QDialog *) {};
    QTest::newRow("paragraph border around a list item")
        << "<ul><li>a</li><li>b</li><li>c</li></ul>" << 2 << 2 << "rvActionParaBorder1" << 1
        << acceptAsIs << boxed << "a* [b*] _ c*";
    QTest::newRow("paragraph border around a centred paragraph")
        << "<p>a</p><p align=center>b</p><p>c</p>" << 2 << 2 << "rvActionParaBorder1" << 1
        << acceptAsIs << boxed << "a [b^] c";
    QTest::newRow("paragraph border at the start of the memo")
        << "<p align=center>a</p><p>b</p>" << 0 << 0 << "rvActionParaBorder1" << 1 << acceptAsIs
        << boxed << "_ [a^] b";
    QTest::newRow("paragraph border in a table cell")
        << "<table><tr><td>x</td><td align=center>y</td></tr></table>" << 3 << 3
        << "rvActionParaBorder1" << 1 << acceptAsIs << boxed << "_ [x] [_] [y^] [_] _";
    QTest::newRow("paragraph border is one undo step")
        << "<p>a</p><p align=center>b</p><p>c</p>" << 2 << 2 << "rvActionParaBorder1" << 1
        << acceptAsIs << TLook([boxed](const QTextDocument *d) {
               const_cast<QTextDocument *>(d)->undo();
               return boxed(d);
           })
        << "a b^ c";
    // 편집
    QTest::newRow("page break") << plain << 5 << 5 << "rvActionInsertPageBreak1" << 1 << none
                                << blocks << "left | left pagebreak | left";
    QTest::newRow("page break removed")
        << "<p>a</p><p style='page-break-before:always'>b</p>" << 2 << 2
        << "rvActionRemovePageBreak1" << 1 << none << blocks << "left | left";
    QTest::newRow("upper case keeps the formats")
        << "<p>ab<b>cd</b>ef</p>" << 1 << 5 << "rvActionCharCase1" << 1
        << TAnswer([](QDialog *w) { qobject_cast<TfrmCharCase *>(w)->rbUpper->setChecked(true); })
        << TLook([](const QTextDocument *d) { return d->toPlainText() + " " + charAt(d, 2); })
        << "aBCDEf B";
    QTest::newRow("title case") << "<p>hello WORLD</p>" << -1 << -1 << "rvActionCharCase1" << 1
                                << TAnswer([](QDialog *w) {
                                       qobject_cast<TfrmCharCase *>(w)->rbTitle->setChecked(true);
                                   })
                                << text << "Hello World";
    QTest::newRow("toggle case") << "<p>Hello</p>" << -1 << -1 << "rvActionCharCase1" << 1
                                 << TAnswer([](QDialog *w) {
                                        qobject_cast<TfrmCharCase *>(w)->rbToggle->setChecked(true);
                                    })
                                 << text << "hELLO";
    QTest::newRow("cut") << plain << 0 << 6 << "rvActionCut1" << 1 << none << text << "beta\ngamma";
    QTest::newRow("undo after cut")
        << plain << 0 << 6 << "rvActionCut1" << 1 << none << TLook([](const QTextDocument *d) {
               const_cast<QTextDocument *>(d)->undo();
               return d->toPlainText();
           })
        << "alpha beta\ngamma";
    // 배경
    QTest::newRow("document colour")
        << plain << 0 << 0 << "rvActionColor1" << 1 << color(QColor("#336699"))
        << TLook([](const QTextDocument *d) { return TNQDocumentBackground::fcColor(d).name(); })
        << "#336699";
    QTest::newRow("background picture, centred")
        << plain << 0 << 0 << "rvActionBackground1" << 1 << TAnswer([](QDialog *w) {
               auto *d = qobject_cast<TfrmBackground *>(w);
               d->SetPicture(pngBytes(Qt::red, 7, 5));
               d->rbCentered->setChecked(true);
               d->btnColor->SetColor(QColor("#fafafa"));
           })
        << TLook([](const QTextDocument *d) {
               const QImage p = TNQDocumentBackground::fcPicture(d);
               return QStringLiteral("%1x%2 mode%3 %4")
                   .arg(p.width())
                   .arg(p.height())
                   .arg(int(TNQDocumentBackground::fcPictureMode(d)))
                   .arg(TNQDocumentBackground::fcColor(d).name());
           })
        << "7x5 mode2 #fafafa";
}

void TestEditCommands::commands()
{
    QFETCH(QString, html);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, command);
    QFETCH(int, times);
    QFETCH(TAnswer, answer);
    QFETCH(TLook, look);
    QFETCH(QString, expected);

    FEditor->setHtml(html);
    FEditor->document()->clearUndoRedoStacks();
    select(FEditor.get(), from, to);
    QCoreApplication::processEvents(); // the commands' states follow the selection
    QAction *action = FrvAR->fcAction(command);
    QVERIFY(action);
    int nChanges = 0;
    connect(FEditor->document(), &QTextDocument::contentsChanged, this, [&] { ++nChanges; });
    QVERIFY2(action->isEnabled(), qPrintable(command + " is disabled"));
    // Repeated until done or until the command turns itself off (an indent at its limit).
    for (int i = 0; i < times && action->isEnabled(); ++i) {
        if (answer)
            answerNextDialog(answer);
        action->trigger();
    }
    QCOMPARE(look(FEditor->document()), expected);
    // The document says it changed, so the memo saves it; and it comes back from the file.
    QVERIFY(nChanges > 0);
    const auto back = reloaded(FEditor->document());
    QVERIFY(back);
    QCOMPARE(look(back.get()), expected);
}

void TestEditCommands::charCaseKeepsSelection_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("newAnchor");
    QTest::addColumn<int>("newPosition");
    // Text "ab(cd)ef\ngh1" with cd bold: runs ab, cd, ef, gh1. Selections whose ends meet the
    // changed runs' edges from either side are the ones the edit could move.
    QTest::newRow("everything, forward") << 0 << 10 << "ABCDEF\nGH1" << 0 << 10;
    QTest::newRow("everything, backward") << 10 << 0 << "ABCDEF\nGH1" << 10 << 0;
    QTest::newRow("inside runs") << 1 << 8 << "aBCDEF\nGh1" << 1 << 8;
    QTest::newRow("inside runs, backward") << 8 << 1 << "aBCDEF\nGh1" << 8 << 1;
    QTest::newRow("ends on unchanged digit") << 7 << 10 << "abcdef\nGH1" << 7 << 10;
    QTest::newRow("one whole run") << 2 << 4 << "abCDef\ngh1" << 2 << 4;
    QTest::newRow("one whole run, backward") << 4 << 2 << "abCDef\ngh1" << 4 << 2;
    QTest::newRow("caret: its word") << 8 << 8 << "abcdef\nGH1" << 7 << 10;
}

void TestEditCommands::charCaseKeepsSelection()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, expected);
    QFETCH(int, newAnchor);
    QFETCH(int, newPosition);
    FEditor->setHtml("<p>ab<b>cd</b>ef</p><p>gh1</p>");
    FEditor->document()->clearUndoRedoStacks();
    const QString before = FEditor->toPlainText();
    QTextCursor c(FEditor->document());
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    FEditor->setTextCursor(c);
    TrvEditCommands::pcCharCase(FEditor.get(), TrvEditCommands::ccUpper);
    QCOMPARE(FEditor->toPlainText(), expected);
    QCOMPARE(FEditor->textCursor().anchor(), newAnchor);
    QCOMPARE(FEditor->textCursor().position(), newPosition);
    // Each run keeps its format.
    QCOMPARE(charAt(FEditor->document(), 1), QString());
    QCOMPARE(charAt(FEditor->document(), 2), QStringLiteral("B"));
    QCOMPARE(charAt(FEditor->document(), 3), QStringLiteral("B"));
    QCOMPARE(charAt(FEditor->document(), 4), QString());
    // One undo step brings the text back.
    FEditor->document()->undo();
    QCOMPARE(FEditor->toPlainText(), before);
}

void TestEditCommands::findAndReplace()
{
    FEditor->setPlainText("Cat cat CAT concat\ncat");
    FrvAR->SetFind("cat", QTextDocument::FindWholeWords);
    QTextCursor start(FEditor->document());
    FEditor->setTextCursor(start);
    QVERIFY(FrvAR->fcFindNext(FEditor.get()));
    QCOMPARE(FEditor->textCursor().selectionStart(), 0);
    QVERIFY(FrvAR->fcFindNext(FEditor.get()));
    QCOMPARE(FEditor->textCursor().selectionStart(), 4);
    // Case and direction.
    FrvAR->SetFind("cat", QTextDocument::FindCaseSensitively | QTextDocument::FindBackward);
    QVERIFY(FrvAR->fcFindNext(FEditor.get())); // none before the caret: from the end
    QCOMPARE(FEditor->textCursor().selectionStart(), 19);
    QVERIFY(FrvAR->fcFindNext(FEditor.get()));
    QCOMPARE(FEditor->textCursor().selectionStart(), 15); // inside "concat"
    // Replace all counts whole words only and is one undo step.
    const int n =
        TfrmFindReplace::fcReplaceAll(FEditor.get(), "cat", "dog", QTextDocument::FindWholeWords);
    QCOMPARE(n, 4);
    QCOMPARE(FEditor->toPlainText(), QStringLiteral("dog dog dog concat\ndog"));
    FEditor->document()->undo();
    QCOMPARE(FEditor->toPlainText(), QStringLiteral("Cat cat CAT concat\ncat"));
    // Nothing found: the user is told, in Korean.
    FrvAR->SetFind("mouse", {});
    QVERIFY(!FrvAR->fcFindNext(FEditor.get()));
    QCOMPARE(FMessages.size(), 1);
    QVERIFY(FMessages.first().contains("찾을 수 없습니다"));
    // The dialog: its replace-all button reports the count.
    FEditor->setPlainText("a-a-a");
    FrvAR->rvActionReplace1->trigger();
    TfrmFindReplace *dialog = FrvAR->frmFind();
    QVERIFY(dialog && dialog->isVisible() && dialog->IsReplaceMode());
    dialog->edtFind->setText("a");
    dialog->edtReplace->setText("bb");
    dialog->btnReplaceAll->click();
    QCOMPARE(FEditor->toPlainText(), QStringLiteral("bb-bb-bb"));
    QVERIFY(FMessages.last().contains("3개를 바꾸었습니다"));
    dialog->close();
}

void TestEditCommands::largeMemoKeepsItsView()
{
    // Big enough for the layout to be held back while the command runs.
    QString text;
    for (int i = 0; text.size() < 300000; ++i)
        text += QStringLiteral("line %1 with some words in it\n").arg(i);
    FEditor->setPlainText(text);
    FEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(FEditor.get()));
    FEditor->document()->documentLayout()->blockBoundingRect(FEditor->document()->lastBlock());
    QCoreApplication::processEvents();
    QScrollBar *bar = FEditor->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int top = FEditor->cursorForPosition(QPoint(5, 5)).position();
    QVERIFY(bar->value() > 0);
    FEditor->selectAll();
    QCoreApplication::processEvents();
    for (QAction *command :
         {FrvAR->rvActionFontItalic1, FrvAR->rvActionAlignCenter, FrvAR->rvActionLineSpacing1501,
          FrvAR->rvActionFontGrowOnePoint1, FrvAR->rvActionCharCase1}) {
        if (command == FrvAR->rvActionCharCase1)
            answerNextDialog(
                [](QDialog *w) { qobject_cast<TfrmCharCase *>(w)->rbUpper->setChecked(true); });
        command->trigger();
        QCoreApplication::processEvents();
        // The view shows the same text at its top (within a line).
        const QRectF at = FEditor->document()->documentLayout()->blockBoundingRect(
            FEditor->document()->findBlock(top));
        QVERIFY2(qAbs(at.top() - bar->value()) < 40, qPrintable(command->objectName()));
    }
    // The whole text has the formats and the case, laid out or not, and is still selected.
    QVERIFY(charAt(FEditor->document(), int(text.size()) - 3).contains('I'));
    QCOMPARE(FEditor->toPlainText(), text.toUpper());
    QCOMPARE(FEditor->textCursor().selectionEnd() - FEditor->textCursor().selectionStart(),
             int(text.size()));
    QCOMPARE(blockAt(FEditor->document(), FEditor->document()->blockCount() - 2),
             QStringLiteral("center line150"));
}

namespace {
QString fcLines(const QString &AWord, int AnCharacters)
{
    QString text;
    for (int i = 0; text.size() < AnCharacters; ++i)
        text += QStringLiteral("%1 line %2\n").arg(AWord).arg(i);
    return text + QStringLiteral("end");
}
} // namespace

void TestEditCommands::largePasteShowsTheCaret_data()
{
    // Large enough, together, for the layout to be held back: the caret after the pasted
    // text comes into view once the background layout has reached it.
    QTest::addColumn<QString>("memo");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("pasted");
    const QString big = fcLines(QStringLiteral("memo"), 300000);
    QTest::newRow("large paste over a word of a small memo")
        << "head tail" << 5 << 9 << fcLines(QStringLiteral("pasted"), 300000);
    QTest::newRow("word at the end of a large memo")
        << big << int(big.size()) << int(big.size()) << "word";
    QTest::newRow("large paste into the middle of a large memo")
        << big << 150000 << 150000 << fcLines(QStringLiteral("pasted"), 300000);
}

void TestEditCommands::largePasteShowsTheCaret()
{
    QFETCH(QString, memo);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, pasted);
    FEditor->setPlainText(memo);
    FEditor->document()->clearUndoRedoStacks();
    FEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(FEditor.get()));
    select(FEditor.get(), from, to);
    FEditor->ensureCursorVisible();
    QGuiApplication::clipboard()->setText(pasted);
    QCoreApplication::processEvents();
    FrvAR->rvActionPaste1->trigger();
    QCOMPARE(FEditor->toPlainText(), memo.left(from) + pasted + memo.mid(to));
    QVERIFY(!FEditor->textCursor().hasSelection());
    QCOMPARE(FEditor->textCursor().position(), from + int(pasted.size()));
    QTRY_VERIFY_WITH_TIMEOUT(FEditor->viewport()->rect().intersects(FEditor->cursorRect()), 10000);
    // One undo step.
    FEditor->document()->undo();
    QCOMPARE(FEditor->toPlainText(), memo);
}

void TestEditCommands::statesFollowTheEditor()
{
    FEditor->setHtml("<p>plain <b>bold</b></p>");
    FEditor->document()->clearUndoRedoStacks();
    QTextCursor c(FEditor->document());
    c.setPosition(3);
    FEditor->setTextCursor(c);
    QCoreApplication::processEvents(); // states are read once the editor is done
    QVERIFY(!FrvAR->rvActionFontBold1->isChecked());
    c.setPosition(9);
    FEditor->setTextCursor(c);
    QCoreApplication::processEvents();
    QVERIFY(FrvAR->rvActionFontBold1->isChecked());
    QVERIFY(!FrvAR->rvActionUndo1->isEnabled());
    QVERIFY(!FrvAR->rvActionCut1->isEnabled());   // nothing selected
    QVERIFY(!FrvAR->rvActionPaste1->isEnabled()); // empty clipboard
    QVERIFY(!FrvAR->rvActionIndentDec1->isEnabled());
    FEditor->insertPlainText("x");
    QCoreApplication::processEvents();
    QVERIFY(FrvAR->rvActionUndo1->isEnabled());
    QGuiApplication::clipboard()->setText("text");
    QCoreApplication::processEvents();
    QVERIFY(FrvAR->rvActionPaste1->isEnabled());
    FrvAR->rvActionAlignCenter->trigger();
    QVERIFY(FrvAR->rvActionAlignCenter->isChecked());
    QVERIFY(!FrvAR->rvActionAlignLeft1->isChecked());
    // "단락기호" is a view of this editor, shown with the marks Qt draws.
    FrvAR->rvActionShowSpecialCharacters1->trigger();
    QVERIFY(FrvAR->rvActionShowSpecialCharacters1->isChecked());
    QVERIFY(FEditor->document()->defaultTextOption().flags() &
            QTextOption::ShowLineAndParagraphSeparators);
}

void TestEditCommands::readOnlyMemoTakesNoEdits()
{
    FEditor->setPlainText("fixed");
    FEditor->setReadOnly(true);
    FEditor->selectAll();
    FrvAR->pcUpdateStates();
    QVERIFY(!FrvAR->rvActionFontBold1->isEnabled());
    QVERIFY(!FrvAR->rvActionCut1->isEnabled());
    QVERIFY(FrvAR->rvActionCopy1->isEnabled());
    QVERIFY(FrvAR->rvActionFind1->isEnabled());
    // Even a command that was enabled when read-only came on changes nothing.
    FrvAR->rvActionFontBold1->setEnabled(true);
    FrvAR->rvActionFontBold1->trigger();
    QCOMPARE(charAt(FEditor->document(), 0), QString());
}

// ---------------------------------------------------------------- memo windows

void TestEditCommands::retargetingFollowsTheActiveMemo()
{
    auto main = startWithMemos(2);
    TfrmMemo *a = main->Memo(0)->frmMemo;
    TfrmMemo *b = main->Memo(1)->frmMemo;
    QVERIFY(a && b);
    QCOMPARE(main->fcActions(), main->rvAR);
    a->rve()->setPlainText("memo A");
    b->rve()->setPlainText("memo B");
    a->rve()->selectAll();
    b->rve()->selectAll();
    QApplication::setActiveWindow(a);
    QApplication::setActiveWindow(b);
    QCOMPARE(main->rvAR->Control(), b->rve());
    // Through the menu entry of either window: the command works on the active memo...
    main->rvAR->rvActionCut1->trigger();
    QCOMPARE(b->rve()->toPlainText(), QString());
    QCOMPARE(a->rve()->toPlainText(), QStringLiteral("memo A"));
    // ...and opening a memo's own menu points the commands at it.
    emit a->popMemo()->aboutToShow();
    QCOMPARE(main->rvAR->Control(), a->rve());
    a->popMemo()->mnuCut->trigger();
    QCOMPARE(a->rve()->toPlainText(), QString());
    // Page setup (and sub- and superscript, the table grid) act on the focused editor.
    QApplication::setActiveWindow(b);
    b->rve()->setFocus();
    QCOMPARE(main->rvAR->fcTarget(main->rvAR->rvActionPageSetup1), b->rve());
    main->rvAR->SetControl(a->rve());
    QCOMPARE(main->rvAR->fcTarget(main->rvAR->rvActionPageSetup1), b->rve());
    QCOMPARE(main->rvAR->fcTarget(main->rvAR->rvActionCut1), a->rve());
    b->rve()->setPlainText("sub");
    b->rve()->selectAll();
    main->rvAR->rvActionSubscript1->trigger();
    QCOMPARE(b->rve()->textCursor().charFormat().verticalAlignment(),
             QTextCharFormat::AlignSubScript);
    // A command's change is saved by the memo like typed text.
    QTRY_VERIFY(b->IsModified() || b->SaveCount() > 0);
}

void TestEditCommands::fontEntries()
{
    auto main = startWithMemos(1);
    TfrmMemo *memo = main->Memo(0)->frmMemo;
    TMemoDocToolsMenu *tools = memo->popMemo()->DocTools;
    QTextEdit *editor = memo->rve();
    // Normal text is the style sheet's: 굴림 10.
    QCOMPARE(editor->document()->defaultFont().family(), QStringLiteral("굴림"));
    editor->setPlainText("body ");
    QTextCursor c(editor->document());
    c.movePosition(QTextCursor::End);
    c.insertText("Title", TRVStyle::fcTextFormat(1)); // "Heading"
    const QString before = editor->toHtml();
    c.setPosition(c.position() - 2);
    editor->setTextCursor(c);
    emit tools->mnuFont->aboutToShow();
    QCOMPARE(tools->cboFontName->currentText(), QStringLiteral("Arial"));
    QCOMPARE(tools->edtFontSize->value(), TRVStyle::nDefaultFontSize);
    QCOMPARE(editor->toHtml(), before); // looking changes nothing

    // A font chosen while the editor has no focus changes nothing.
    editor->selectAll();
    editor->clearFocus();
    QVERIFY(!memo->focusWidget());
    emit tools->cboFontName->textActivated("DejaVu Serif");
    tools->edtFontSize->setValue(30);
    QCOMPARE(editor->toHtml(), before);
    // With the focus in the editor the name alone, then the size alone, reach the selection.
    QApplication::setActiveWindow(memo);
    editor->setFocus();
    QVERIFY(memo->focusWidget() == editor);
    emit tools->cboFontName->textActivated("DejaVu Serif");
    QCOMPARE(charAt(editor->document(), 0), QStringLiteral("DejaVu Serif"));
    QCOMPARE(charAt(editor->document(), 6), QStringLiteral("B 10pt DejaVu Serif fg#0000ff"));
    tools->edtFontSize->setValue(31);
    QCOMPARE(charAt(editor->document(), 0), QStringLiteral("31pt DejaVu Serif"));
    // The font dialog still opens afterwards.
    QVERIFY(main->rvAR->ShowDialog());
}

// ---------------------------------------------------------------- clipboard

void TestEditCommands::copyBetweenMemosKeepsEverything()
{
    QTextDocument *doc = FEditor->document();
    QTextCursor c(doc);
    c.insertText("before ", TRVStyle::fcTextFormat(3));
    QTextTable *table = c.insertTable(2, 2);
    table->cellAt(1, 1).firstCursorPosition().insertText("cell");
    table->mergeCells(0, 0, 1, 2);
    c.movePosition(QTextCursor::End);
    QTextImageFormat image;
    image.setName(TNQMemoDocumentFile::fcAddImage(doc, pngBytes(Qt::blue)));
    c.insertImage(image);
    c.insertText(" after");
    FEditor->selectAll();
    QCoreApplication::processEvents();
    FrvAR->rvActionCopy1->trigger();

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasFormat(TNQRichClipboard::strNativeFormat));
    QVERIFY(data->hasHtml() && data->html().contains("data:image/png;base64,"));
    QVERIFY(data->text().startsWith("before "));

    TNQRichEdit other;
    other.SetMimeHandler(&FrvAR->Clipboard());
    other.setPlainText("X");
    other.moveCursor(QTextCursor::End);
    FrvAR->SetControl(&other);
    FrvAR->rvActionPaste1->trigger();
    QCOMPARE(tableCount(other.document()), 1);
    QCOMPARE(imageCount(other.document()), 1);
    const auto back = reloaded(other.document());
    QCOMPARE(tableCount(back.get()), 1);
    QCOMPARE(imageCount(back.get()), 1);
    const auto *pasted = qobject_cast<QTextTable *>(back->rootFrame()->childFrames().first());
    QCOMPARE(pasted->cellAt(0, 0).columnSpan(), 2);
    QCOMPARE(pasted->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("cell"));
    QCOMPARE(charAt(back.get(), 1), QStringLiteral("I 10pt Arial fg#800000"));

    // A picture selected alone is a picture for other programs too.
    QTextCursor pic(doc);
    pic.movePosition(QTextCursor::End);
    pic.movePosition(QTextCursor::PreviousCharacter, QTextCursor::MoveAnchor, 6);
    pic.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    FEditor->setTextCursor(pic);
    FrvAR->SetControl(FEditor.get());
    QCoreApplication::processEvents();
    FrvAR->rvActionCopy1->trigger();
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
}

void TestEditCommands::htmlFromABrowser()
{
    // As a browser puts a selection on the clipboard: a fragment with styles.
    auto *data = new QMimeData;
    data->setHtml("<meta charset='utf-8'><html><body><!--StartFragment-->"
                  "<p style=\"font-family: sans-serif\">Some <b>bold</b> and "
                  "<a href=\"https://example.org/page\">a link</a></p>"
                  "<ul><li>one</li><li>two</li></ul><!--EndFragment--></body></html>");
    data->setText("Some bold and a link\none\ntwo");
    QGuiApplication::clipboard()->setMimeData(data);
    FEditor->clear();
    QCoreApplication::processEvents();
    QVERIFY(FrvAR->rvActionPaste1->isEnabled());
    FrvAR->rvActionPaste1->trigger();
    const auto back = reloaded(FEditor->document());
    const QTextDocument *d = back.get();
    const int bold = d->toPlainText().indexOf("bold");
    QVERIFY(charAt(d, bold).contains('B'));
    QTextCursor link(const_cast<QTextDocument *>(d));
    link.setPosition(d->toPlainText().indexOf("a link") + 1);
    QCOMPARE(link.charFormat().anchorHref(), QStringLiteral("https://example.org/page"));
    const QTextBlock one = d->findBlockByNumber(d->toPlainText().split('\n').indexOf("one"));
    QVERIFY(one.textList());
    QCOMPARE(one.textList()->count(), 2);
}

void TestEditCommands::pictureAloneOnTheClipboard()
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QGuiApplication::clipboard()->setImage(image);
    FEditor->setPlainText("x");
    FEditor->moveCursor(QTextCursor::End);
    FrvAR->pcUpdateStates();
    QVERIFY(FrvAR->rvActionPaste1->isEnabled());
    QVERIFY(FEditor->canPaste());
    // Ctrl+V goes through the editor itself.
    FEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(FEditor.get()));
    QTest::keyClick(FEditor.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(imageCount(FEditor->document()), 1);
    QCOMPARE(imageCount(reloaded(FEditor->document()).get()), 1);
    // Paste special offers it as a picture.
    QGuiApplication::clipboard()->setImage(image);
    QCoreApplication::processEvents();
    QVERIFY(FrvAR->rvActionPasteSpecial1->isEnabled());
    answerNextDialog([](QDialog *w) {
        auto *list = w->findChild<QListWidget *>();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(),
                 TNQRichClipboard::fcFormCaption(TNQRichClipboard::pfPicture));
    });
    FrvAR->rvActionPasteSpecial1->trigger();
    QCOMPARE(imageCount(FEditor->document()), 2);
}

void TestEditCommands::droppedPictureFile()
{
    const QString png = FDir->filePath("drop.png");
    const QString text = FDir->filePath("notes.txt");
    NQTestFiles::writeFile(png, pngBytes(Qt::green));
    NQTestFiles::writeFile(text, "hello");
    FEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(FEditor.get()));
    FEditor->setPlainText("drop here");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(png), QUrl::fromLocalFile(text)});
    const QPoint at = FEditor->cursorRect(QTextCursor(FEditor->document())).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(FEditor->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(FEditor->viewport(), &drop);
    const auto back = reloaded(FEditor->document());
    QCOMPARE(imageCount(back.get()), 1);
    // The other file is a link to it, named after it.
    QVERIFY(back->toPlainText().contains("notes.txt"));
    QTextCursor link(back.get());
    link.setPosition(back->toPlainText().indexOf("notes.txt") + 1);
    QCOMPARE(link.charFormat().anchorHref(), QUrl::fromLocalFile(text).toString());
}

// ---------------------------------------------------------------- links

void TestEditCommands::linkRisk_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("risk");
    const QString exe = QDir::temp().filePath("pinaro-link-test.sh");
    NQTestFiles::writeFile(exe, "#!/bin/sh\n");
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString doc = QDir::temp().filePath("pinaro-link-test.txt");
    NQTestFiles::writeFile(doc, "text");
    using L = TNQLinkOpener;
    QTest::newRow("web") << "https://example.org/" << int(L::lkSafe);
    QTest::newRow("bare web address") << "www.example.org" << int(L::lkSafe);
    QTest::newRow("mail") << "mailto:someone@example.org" << int(L::lkSafe);
    QTest::newRow("ftp") << "ftp://example.org/file" << int(L::lkSafe);
    QTest::newRow("a document") << QUrl::fromLocalFile(doc).toString() << int(L::lkSafe);
    QTest::newRow("a folder") << QDir::tempPath() << int(L::lkSafe);
    QTest::newRow("an executable") << QUrl::fromLocalFile(exe).toString() << int(L::lkRunsProgram);
    QTest::newRow("a bare program path") << "/bin/sh" << int(L::lkRunsProgram);
    QTest::newRow("a launcher") << "file:///usr/share/applications/x.desktop"
                                << int(L::lkRunsProgram);
    QTest::newRow("a script by its name") << "file:///tmp/nothing-here.py" << int(L::lkRunsProgram);
    QTest::newRow("another scheme") << "ssh://host" << int(L::lkRunsProgram);
    QTest::newRow("javascript") << "javascript:alert(1)" << int(L::lkRunsProgram);
    QTest::newRow("nothing") << "  " << int(L::lkNone);
}

void TestEditCommands::linkRisk()
{
    QFETCH(QString, target);
    QFETCH(int, risk);
    QCOMPARE(int(TNQLinkOpener::fcRisk(TNQLinkOpener::fcUrl(target))), risk);
}

void TestEditCommands::ctrlClickOpensLink()
{
    auto main = startWithMemos(1);
    TfrmMemo *memo = main->Memo(0)->frmMemo;
    QTextEdit *editor = memo->rve();
    editor->setHtml("<p><a href='https://example.org/x'>link text</a> and "
                    "<a href='ssh://host/'>program</a></p>");
    memo->show();
    QVERIFY(QTest::qWaitForWindowExposed(memo));
    QTextCursor at(editor->document());
    at.setPosition(3);
    const QPoint onLink = editor->cursorRect(at).center();
    // A plain click in an editable memo places the caret and opens nothing.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, onLink);
    QTest::qWait(50);
    QVERIFY(FOpened.isEmpty());
    QVERIFY(qAbs(editor->textCursor().position() - 3) <= 1);
    // Ctrl+click reaches the opener.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ControlModifier, onLink);
    QTRY_COMPARE(FOpened.size(), 1);
    QCOMPARE(FOpened.first(), QUrl("https://example.org/x"));
    // A target that could run a program asks first; "아니요" opens nothing.
    NQMessageBox::setHook([this](const QString &AText, const QString &, unsigned) {
        FMessages << AText;
        return NQMessageBox::IDNO;
    });
    at.setPosition(editor->toPlainText().indexOf("program") + 2);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      editor->cursorRect(at).center());
    QTRY_COMPARE(FMessages.size(), 1);
    QVERIFY(FMessages.first().contains("프로그램을 실행할 수 있습니다"));
    QTest::qWait(50);
    QCOMPARE(FOpened.size(), 1);
    // A read-only memo follows links on a plain click.
    editor->setReadOnly(true);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, onLink);
    QTRY_COMPARE(FOpened.size(), 2);
}

// ---------------------------------------------------------------- the menu

void TestEditCommands::menuHasEveryEntry()
{
    auto main = startWithMemos(1);
    TMemoPopupMenu *menu = main->Memo(0)->frmMemo->popMemo();
    TMemoDocToolsMenu *tools = menu->DocTools;
    QCOMPARE(menu->mnuCut, tools->mnuCut);
    // All but 편집 fill themselves when first opened.
    QVERIFY(!tools->mnuFontBold && tools->mnuFont->isEmpty());
    QCOMPARE(tools->Bindings().size(), 13);
    tools->pcBuildAll();
    // Every entry shows its command's caption, picture, key and state.
    for (const TMemoDocToolsMenu::TBinding &b : tools->Bindings()) {
        QAction *command = main->rvAR->fcAction(QString::fromLatin1(b.strCommand));
        QVERIFY2(command, b.strCommand);
        QCOMPARE(b.Entry->text(), command->text());
        QCOMPARE(b.Entry->shortcut(), command->shortcut());
        QCOMPARE(b.Entry->property("ImageIndex"), command->property("ImageIndex"));
        QVERIFY(!b.Entry->text().isEmpty());
        const int nImage = command->property("ImageIndex").toInt();
        QCOMPARE(b.Entry->icon().isNull(), nImage < 0);
    }
    QCOMPARE(tools->Bindings().size(), 80);
    // The captions the Part leaves to the commands.
    QCOMPARE(tools->mnuFontLineSpacing15->text(), QStringLiteral("줄 간격 1.5줄(&5)"));
    QCOMPARE(tools->mnuPrintNow->text(), QStringLiteral("바로 인쇄(&Q)"));
    QCOMPARE(main->rvAR->rvActionColor1->statusTip(), QStringLiteral("문서의 배경 색 변경"));
    // The top-level order of the document tools.
    QStringList top;
    for (QAction *a : menu->actions())
        if (a->menu())
            top << a->text();
    QCOMPARE(top.mid(0, 7), (QStringList{"편집(&O)", "폰트(&F)", "단락(&P)", "배경(&F)", "표(&T)",
                                         "삽입(&I)", "인쇄(&S)"}));
    // Every top-level entry the Part gives a picture has one.
    for (QAction *a : menu->actions())
        if (TMemoActionBinder::fcMenuImageIndex(a->text()) >= 0)
            QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
    for (int n : {0, 1, 2, 3, 4, 7, 9, 10, 11, 13, 14, 20, 21, 22, 23, 24, 25})
        QVERIFY(!TMemoMenuImages::imlMenu(n).isNull());
    // A command toggled from one window's menu shows in the other's.
    main->rvAR->SetControl(main->Memo(0)->frmMemo->rve());
    main->Memo(0)->frmMemo->rve()->setPlainText("abc");
    main->Memo(0)->frmMemo->rve()->selectAll();
    tools->mnuFontBold->trigger();
    QVERIFY(tools->mnuFontBold->isChecked());
    QVERIFY(main->rvAR->rvActionFontBold1->isChecked());
}

// The entries of one menu level that share an access key, as "key: caption | caption".
QStringList fcAccessKeyClashes(const QMenu *AMenu)
{
    QMap<QChar, QStringList> byKey;
    for (const QAction *a : AMenu->actions()) {
        const QString text = a->text();
        for (qsizetype i = text.indexOf('&'); i >= 0 && i + 1 < text.size();
             i = text.indexOf('&', i + 2))
            if (text.at(i + 1) != '&') {
                byKey[text.at(i + 1).toUpper()] << text;
                break;
            }
    }
    QStringList clashes;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            clashes << QString(it.key()) + ": " + it.value().join(" | ");
    return clashes;
}

void TestEditCommands::accessKeysOfEachLevel()
{
    auto main = startWithMemos(1);
    TMemoPopupMenu *menu = main->Memo(0)->frmMemo->popMemo();
    menu->DocTools->pcBuildAll();
    QList<const QMenu *> levels{menu};
    for (const QMenu *sub : menu->findChildren<QMenu *>())
        levels << sub;
    // Only the captions the design itself gives share a key; Qt then moves between those
    // entries at each press and Enter chooses. Captions of our own add no clash.
    const QMap<QString, QStringList> expected = {
        {QString(),
         {"F: 폰트(&F) | 배경(&F)", "N: 새 메모(&N) | 기본 메모 설정(&N)",
          "R: 읽기 전용(&R) | 알림설정...(&R)",
          "T: 표(&T) | 항상 위에 표시(&T) | 캡션 보이기(&T)"}},
        {"편집(&O)", {"R: 다시하기(&R) | 찾아 바꾸기(&R)... | 페이지 나눔 취소(&R)"}},
        {"단락(&P)",
         {"B: 단락선과 배경(&B)... | 블렛과 넘버링(&B)... | 블렛(&B) | 단락 배경 색(&B)...",
          "N: 단락기호(&N) | 넘버링(&N)"}},
        {"삽입(&I)", {"P: 그림(&P)... | 객체 속성(&P)..."}},
    };
    QCOMPARE(levels.size(), 15);
    for (const QMenu *level : levels)
        QCOMPARE(fcAccessKeyClashes(level), expected.value(level->title()));
}

QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
