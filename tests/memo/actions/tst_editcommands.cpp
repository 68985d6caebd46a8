// The editing commands on real documents: each command family applied to an editor, the result
// saved and read back through the content file; case changes, find and replace, and large memos.
#include "TMemoActionsFixture.h"

#include "TNQColorButton.h"
#include "TNQDocumentBackground.h"
#include "TfrmBackground.h"
#include "TfrmCharCase.h"
#include "TfrmFillColor.h"
#include "TfrmFindReplace.h"
#include "TfrmFontEx.h"
#include "TfrmParaBorder.h"
#include "TfrmParaList.h"
#include "TfrmParagraph.h"
#include "TrvEditCommands.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>

#include <tuple>

namespace {
using NQTestDialogs::answerNextDialog;

// The format of the N-th paragraph: alignment, left indent, line height, no-wrap, page break,
// background and list style.
QString blockAt(const QTextDocument *ADoc, int AN)
{
    // Describes paragraph N as words joined by spaces. An untouched paragraph reads just "left",
    // because the other words appear only when their property is set.
    const QTextBlock b = ADoc->findBlockByNumber(AN);
    const QTextBlockFormat f = b.blockFormat();
    QStringList s;
    // The vertical alignment bits are masked off. Any horizontal value other than centre, right or
    // justify, including no alignment at all, reads "left".
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    s << (a == Qt::AlignHCenter   ? "center"
          : a == Qt::AlignRight   ? "right"
          : a == Qt::AlignJustify ? "justify"
                                  : "left");
    if (f.leftMargin() != 0)
        s << QStringLiteral("indent%1").arg(f.leftMargin());
    // Only proportional line height is shown, so 150% reads "line150".
    if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        s << QStringLiteral("line%1").arg(f.lineHeight());
    if (f.nonBreakableLines())
        s << "nowrap";
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        s << "pagebreak";
    // Checked through hasProperty, so a paragraph that never had a background shows no "bg" word.
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        s << "bg" + TMemoActionsFixture::colorName(f.background());
    // Qt's list styles are negative, so negating them gives ListDisc as list1, ListDecimal as
    // list4 and ListUpperRoman as list8.
    if (const QTextList *list = b.textList())
        s << QStringLiteral("list%1").arg(-int(list->format().style()));
    return s.join(' ');
}

// A negative ATo selects the whole document and ignores AFrom. Otherwise the anchor is AFrom and
// the position is ATo, so from > to gives a backward selection.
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

class TestEditCommands : public TMemoActionsFixture
{
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void charCaseKeepsSelection_data();
    void charCaseKeepsSelection();
    void findAndReplace();
    void largeMemoKeepsItsView();
    void largePasteShowsTheCaret_data();
    void largePasteShowsTheCaret();
};

// ---------------------------------------------------------------- the command families

void TestEditCommands::commands_data()
{
    QTest::addColumn<QString>("html"); // the document before
    QTest::addColumn<int>("from");     // the selection, -1 -1 for all
    QTest::addColumn<int>("to");
    // The command's action is looked up by this name through fcAction.
    QTest::addColumn<QString>("command"); // the action's field name, triggered once or more
    QTest::addColumn<int>("times");
    QTest::addColumn<TAnswer>("answer"); // for a command with a dialog
    QTest::addColumn<TLook>("look");
    QTest::addColumn<QString>("expected");

    const QString plain = QStringLiteral("<p>alpha beta</p><p>gamma</p>");
    // The expected strings are charAt descriptions: letters for attributes, then size, family and
    // colours where set; an empty string means none.
    const TLook first = [](const QTextDocument *d) { return charAt(d, 0); };
    // characterCount includes the final paragraph separator. For "<p><b>alpha</b> beta</p>", 11 -
    // 3 = 8 falls inside " beta", the part that was not bold.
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
    // The answer sets the colour only when the dialog is a QColorDialog and leaves any other
    // dialog untouched.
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
    // The whole selection becomes bold even though it starts bold, which is why the look reads the
    // part that was not bold before.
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
    // Each step adds one point to each run separately: after two steps 10 becomes 12 and 20
    // becomes 22, instead of both taking a single size.
    QTest::newRow("grow keeps mixed sizes apart")
        << "<p><span style='font-size:10pt'>ab</span><span style='font-size:20pt'>cd</span></p>"
        << -1 << -1 << "rvActionFontGrowOnePoint1" << 2 << none
        << TLook([](const QTextDocument *d) { return charAt(d, 0) + "," + charAt(d, 2); })
        << "12pt,22pt";
    // 2pt shrunk three times must stop at 1pt instead of reaching 0 or less.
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
    // In the expected string, "BI" comes from the style choice, U from the check box, and the
    // size, family and colour from the other fields.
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
    // Two steps give 48, so one step indents by 24.
    QTest::newRow("indent") << plain << 0 << 0 << "rvActionIndentInc1" << 2 << none << firstBlock
                            << "left indent48";
    // Twelve steps of 24 would reach 288; the indent stops at 200.
    QTest::newRow("indent stops at 200")
        << plain << 0 << 0 << "rvActionIndentInc1" << 12 << none << firstBlock << "left indent200";
    // 30px outdented three times ends at 0, so no indent word is shown.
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
    // The dialog's style row is set; the expected list8 is ListUpperRoman.
    QTest::newRow("list dialog: upper roman")
        << plain << -1 << -1 << "rvActionParaList1" << 1
        << TAnswer([](QDialog *w) { qobject_cast<TfrmParaList *>(w)->lstStyles->setCurrentRow(8); })
        << blocks << "left list8 | left list8";
    // A list restyled whole stays one list: numbering runs on through it, survives an edit
    // in its middle and goes back in one undo step; part of a list becomes a list of its own.
    const QString threeBullets = "<ul><li>a</li><li>b</li><li>c</li></ul>";
    // Shows each paragraph as "-" outside a list, "*" in a disc list, or the list's item text such
    // as "1.". It also counts distinct QTextList objects, so a list split in two shows up as "2
    // lists".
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
               // The look runs on the editor's document first and changes it, and the reload is
               // taken after that, so the reloaded copy already has 4 blocks; the guard keeps the
               // paragraph from being added twice.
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
               // The editor's document is undone before it is reloaded, so both reads expect the
               // bullets back.
               const_cast<QTextDocument *>(d)->undo();
               return marks(d);
           })
        << "1 lists: * * *";
    // In "a b c d", positions 2..4 cover b and c. They become their own numbered list, while a and
    // d stay in the first bullet list: two lists in all.
    QTest::newRow("numbering over the middle of a list")
        << "<ul><li>a</li><li>b</li><li>c</li><li>d</li></ul>" << 2 << 4 << "rvActionParaNumbering1"
        << 1 << none << marks << "2 lists: * 1. 2. *";
    // The paragraph after the list joins it and is numbered 4.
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
               // rbText applies the fill to the characters, so it shows as the character
               // background.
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
               // The look requires exactly one frame, the box. It reads the box's border style,
               // width, colours and inner text, then the paragraphs after it.
               const QList<QTextFrame *> frames = d->rootFrame()->childFrames();
               if (frames.size() != 1)
                   return QStringLiteral("%1 frames").arg(frames.size());
               const QTextFrameFormat f = frames.first()->frameFormat();
               QTextCursor inner(frames.first()->firstCursorPosition());
               inner.setPosition(frames.first()->lastPosition(), QTextCursor::KeepAnchor);
               QStringList after;
               // lastPosition() + 1 is the first position past the box, so "then gamma" shows that
               // no empty paragraph comes between the box and the next paragraph.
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
        // "_" is an empty paragraph, '*' a list item and '^' a centred one. frameAt returns the
        // innermost frame, so paragraphs in a box or a table cell both get brackets.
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
    // Accepts the dialog unchanged, so the default border settings are applied.
    const TAnswer acceptAsIs = [](QDialog *) {};
    // Position 2 is in "b", the middle item. It keeps its list mark inside the box, and no empty
    // paragraph appears before it.
    QTest::newRow("paragraph border around a list item")
        << "<ul><li>a</li><li>b</li><li>c</li></ul>" << 2 << 2 << "rvActionParaBorder1" << 1
        << acceptAsIs << boxed << "a* [b*] c*";
    QTest::newRow("paragraph border around a numbered item keeps the numbers")
        << "<ol><li>a</li><li>b</li><li>c</li></ol>" << 2 << 2 << "rvActionParaBorder1" << 1
        << acceptAsIs << TLook([boxed](const QTextDocument *d) {
               QString numbers;
               for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
                   numbers += b.textList() ? b.textList()->itemText(b) : QStringLiteral("-");
               return boxed(d) + ' ' + numbers;
           })
        << "a* [b*] c* 1.2.3.";
    QTest::newRow("paragraph border around a centred paragraph")
        << "<p>a</p><p align=center>b</p><p>c</p>" << 2 << 2 << "rvActionParaBorder1" << 1
        << acceptAsIs << boxed << "a [b^] c";
    // At the start of the memo, a plain empty paragraph has to stand before the box.
    QTest::newRow("paragraph border at the start of the memo")
        << "<p align=center>a</p><p>b</p>" << 0 << 0 << "rvActionParaBorder1" << 1 << acceptAsIs
        << boxed << "_ [a^] b";
    // Every paragraph inside the table is bracketed, boxed or not, because its frame is a cell.
    // The empty ones in brackets are plain paragraphs that stand before a box inside a cell.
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
    // Position 2 is in "b", the paragraph that carries the break.
    QTest::newRow("page break removed")
        << "<p>a</p><p style='page-break-before:always'>b</p>" << 2 << 2
        << "rvActionRemovePageBreak1" << 1 << none << blocks << "left | left";
    // Positions 1..5 cover "bcde". The case changes while "cd" stays bold, so character 2 still
    // reads "B".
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
    // Positions 0..6 remove "alpha ", leaving the rest of both paragraphs.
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
               // A 7x5 picture is set, and the look reads back its size, the mode chosen by
               // rbCentered and the fill colour.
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

    // The undo history is cleared, so undo inside a look reverses only the command and never the
    // setHtml.
    FEditor->setHtml(html);
    FEditor->document()->clearUndoRedoStacks();
    select(FEditor.get(), from, to);
    QCoreApplication::processEvents(); // the commands' states follow the selection
    QAction *action = FrvAR->fcAction(command);
    QVERIFY(action);
    int nChanges = 0;
    // Counts content-change signals, so a command that changed the text without telling the
    // document fails the check below.
    connect(FEditor->document(), &QTextDocument::contentsChanged, this, [&] { ++nChanges; });
    // The action must be enabled before the first trigger. Later repeats may find it disabled and
    // stop early.
    QVERIFY2(action->isEnabled(), qPrintable(command + " is disabled"));
    // Repeated until done or until the command turns itself off (an indent at its limit).
    for (int i = 0; i < times && action->isEnabled(); ++i) {
        // A handler covers only the next dialog, so it is registered again before each trigger.
        if (answer)
            answerNextDialog(answer);
        action->trigger();
    }
    // The look runs on the live document before the reload, so looks that edit or undo affect the
    // copy being reloaded.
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
    // A caret between g and h selects its word "gh1", 7..10, and upper-cases it.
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
    // Cleared so the single undo at the end reverses only the case change.
    FEditor->document()->clearUndoRedoStacks();
    const QString before = FEditor->toPlainText();
    QTextCursor c(FEditor->document());
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    FEditor->setTextCursor(c);
    // Called directly with ccUpper, so no dialog is involved.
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
    // Positions: Cat 0, cat 4, CAT 8, concat 12..17 with its "cat" at 15, separator 18, cat 19.
    FEditor->setPlainText("Cat cat CAT concat\ncat");
    FrvAR->SetFind("cat", QTextDocument::FindWholeWords);
    QTextCursor start(FEditor->document());
    FEditor->setTextCursor(start);
    // Whole words with any case: the first match is "Cat" at 0, and the next search goes on from
    // the selection to "cat" at 4.
    QVERIFY(FrvAR->fcFindNext(FEditor.get()));
    QCOMPARE(FEditor->textCursor().selectionStart(), 0);
    QVERIFY(FrvAR->fcFindNext(FEditor.get()));
    QCOMPARE(FEditor->textCursor().selectionStart(), 4);
    // Case and direction.
    FrvAR->SetFind("cat", QTextDocument::FindCaseSensitively | QTextDocument::FindBackward);
    // Searching backward from 4 with case checked finds no lowercase "cat" before it ("Cat" at 0
    // differs), so the search wraps to the last one at 19.
    QVERIFY(FrvAR->fcFindNext(FEditor.get())); // none before the caret: from the end
    QCOMPARE(FEditor->textCursor().selectionStart(), 19);
    QVERIFY(FrvAR->fcFindNext(FEditor.get()));
    // Without the whole-word flag, the "cat" inside "concat" is found.
    QCOMPARE(FEditor->textCursor().selectionStart(), 15); // inside "concat"
    // Replace all counts whole words only and is one undo step.
    const int n =
        TfrmFindReplace::fcReplaceAll(FEditor.get(), "cat", "dog", QTextDocument::FindWholeWords);
    // Cat, cat, CAT and the last cat match as whole words regardless of case, which makes 4;
    // "concat" is left alone.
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
    // The replace action opens the find dialog in replace mode; the test then fills the fields and
    // clicks replace-all.
    FrvAR->rvActionReplace1->trigger();
    TfrmFindReplace *dialog = FrvAR->frmFind();
    QVERIFY(dialog && dialog->isVisible() && dialog->IsReplaceMode());
    dialog->edtFind->setText("a");
    dialog->edtReplace->setText("bb");
    dialog->btnReplaceAll->click();
    // "a-a-a" has three matches, each replaced by "bb".
    QCOMPARE(FEditor->toPlainText(), QStringLiteral("bb-bb-bb"));
    QVERIFY(FMessages.last().contains("3개를 바꾸었습니다"));
    dialog->close();
}

void TestEditCommands::largeMemoKeepsItsView()
{
    // Big enough for the layout to be held back while the command runs.
    QString text;
    // Adds lines until the text reaches 300000 characters; it ends with a newline, so the last
    // block is empty.
    for (int i = 0; text.size() < 300000; ++i)
        text += QStringLiteral("line %1 with some words in it\n").arg(i);
    FEditor->setPlainText(text);
    FEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(FEditor.get()));
    // Asking for the last block's rectangle lays out the whole text, so the scroll bar's maximum
    // covers it all before it is halved.
    FEditor->document()->documentLayout()->blockBoundingRect(FEditor->document()->lastBlock());
    QCoreApplication::processEvents();
    QScrollBar *bar = FEditor->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    // The position of the text under the viewport's top-left corner is the line each command must
    // keep at the top.
    const int top = FEditor->cursorForPosition(QPoint(5, 5)).position();
    QVERIFY(bar->value() > 0);
    FEditor->selectAll();
    QCoreApplication::processEvents();
    for (QAction *command :
         {FrvAR->rvActionFontItalic1, FrvAR->rvActionAlignCenter, FrvAR->rvActionLineSpacing1501,
          FrvAR->rvActionFontGrowOnePoint1, FrvAR->rvActionCharCase1}) {
        // The case command opens a dialog, answered with upper case; the other commands need no
        // answer.
        if (command == FrvAR->rvActionCharCase1)
            answerNextDialog(
                [](QDialog *w) { qobject_cast<TfrmCharCase *>(w)->rbUpper->setChecked(true); });
        command->trigger();
        QCoreApplication::processEvents();
        // The view shows the same text at its top (within a line).
        const QRectF at = FEditor->document()->documentLayout()->blockBoundingRect(
            FEditor->document()->findBlock(top));
        // The remembered line's top in document coordinates must stay within 40 pixels of the
        // scroll value.
        QVERIFY2(qAbs(at.top() - bar->value()) < 40, qPrintable(command->objectName()));
    }
    // The whole text has the formats and the case, laid out or not, and is still selected.
    QVERIFY(charAt(FEditor->document(), int(text.size()) - 3).contains('I'));
    // The case command runs last, so the whole text reads upper-cased.
    QCOMPARE(FEditor->toPlainText(), text.toUpper());
    QCOMPARE(FEditor->textCursor().selectionEnd() - FEditor->textCursor().selectionStart(),
             int(text.size()));
    // The second-to-last block is the last line with text; the final block is the empty one after
    // the trailing newline.
    QCOMPARE(blockAt(FEditor->document(), FEditor->document()->blockCount() - 2),
             QStringLiteral("center line150"));
}

namespace {
// Writes lines of the form "<word> line <i>" until the text holds at least AnCharacters, then
// appends "end" with no newline, so the text ends on a line with text.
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
    // Positions 5..9 select "tail", which the large text replaces.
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
    // The selection from..to is replaced by the pasted text, and everything else is kept.
    QCOMPARE(FEditor->toPlainText(), memo.left(from) + pasted + memo.mid(to));
    QVERIFY(!FEditor->textCursor().hasSelection());
    // The caret sits right after the pasted text, with no selection.
    QCOMPARE(FEditor->textCursor().position(), from + int(pasted.size()));
    // Waits up to 10 seconds for the background layout to reach the caret and scroll it into view.
    QTRY_VERIFY_WITH_TIMEOUT(FEditor->viewport()->rect().intersects(FEditor->cursorRect()), 10000);
    // One undo step.
    FEditor->document()->undo();
    // The paste, including replacing the selection, is one undo step, so a single undo brings back
    // the original memo.
    QCOMPARE(FEditor->toPlainText(), memo);
}

QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
