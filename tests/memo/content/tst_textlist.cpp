// The memo's list type must behave exactly as Qt's own: every case is run on a plain
// QTextDocument and on the memo's document, and everything the layout, the exporters and the
// editor read is compared, including the ranges the document reports as changed (they drive
// the relayout that redraws the numbers).
#include "TNQRichDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>

#include <functional>

namespace {
using TStep = std::function<void(QTextDocument *)>;

QTextListFormat fcListFormat(QTextListFormat::Style AStyle, int AnIndent = 1)
{
    QTextListFormat fmt;
    fmt.setStyle(AStyle);
    fmt.setIndent(AnIndent);
    return fmt;
}

// Selects from the start of the first block to the start of the last, which is enough to include
// the last block. fcSpan(d, 4, 8) covers paragraphs p4 to p8.
QTextCursor fcSpan(QTextDocument *ADoc, int AnFirst, int AnLast)
{
    QTextCursor cur(ADoc->findBlockByNumber(AnFirst));
    cur.setPosition(ADoc->findBlockByNumber(AnLast).position(), QTextCursor::KeepAnchor);
    return cur;
}

void pcNumberAll(QTextDocument *ADoc)
{
    QTextCursor all(ADoc);
    all.select(QTextCursor::Document);
    all.createList(fcListFormat(QTextListFormat::ListDecimal));
}

// What a reader of the document sees: each paragraph's list (by order of appearance), its
// number and marker, and its list's length.
QString fcSnapshot(QTextDocument *ADoc)
{
    // Lists are numbered by first appearance, because QTextList pointers from the two documents
    // cannot be compared.
    QList<QTextList *> lists;
    QString str;
    for (QTextBlock b = ADoc->begin(); b.isValid(); b = b.next()) {
        str += b.text();
        if (QTextList *list = b.textList()) {
            if (!lists.contains(list))
                lists << list;
            str += QStringLiteral(" [%1 #%2 '%3' of %4]")
                       .arg(lists.indexOf(list))
                       .arg(list->itemNumber(b))
                       .arg(list->itemText(b))
                       .arg(list->count());
        }
        str += QLatin1Char('\n');
    }
    return str;
}

// The three results compared between Qt's document and the memo's for the same steps.
struct TRun
{
    QString strSnapshot;
    QString strHtml;
    QList<QList<int>> changes; // position, removed, added of each contentsChange
};

// Resets to twelve paragraphs, p0 to p11, each time, so both documents start with identical
// content.
TRun fcRun(QTextDocument *ADoc, const QList<TStep> &ASteps)
{
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("p%1").arg(i);
    ADoc->setPlainText(lines.join(QLatin1Char('\n')));
    TRun run;
    ADoc->documentLayout(); // the document reports changes only to a layout
    // The lambda captures the local run by reference, with the document as its context.
    QObject::connect(ADoc, &QTextDocument::contentsChange, ADoc, [&run](int p, int r, int a) {
        run.changes << QList<int>{p, r, a};
    });
    for (const TStep &step : ASteps)
        step(ADoc);
    // Disconnected before returning, since run lives on this stack frame and a later change would
    // otherwise write into it after it is gone.
    QObject::disconnect(ADoc, &QTextDocument::contentsChange, ADoc, nullptr);
    run.strSnapshot = fcSnapshot(ADoc);
    run.strHtml = ADoc->toHtml();
    return run;
}
} // namespace

// Registers the step list so it can be a QTest data column.
Q_DECLARE_METATYPE(QList<TStep>)

class TestTextList : public QObject
{
    Q_OBJECT
private slots:
    void sameAsQtsList_data();
    void sameAsQtsList();
    void emptiedListLeavesTheDocument();
};

void TestTextList::sameAsQtsList_data()
{
    QTest::addColumn<QList<TStep>>("steps");
    // Puts the whole text into a decimal list; the cases that edit an existing list run it first.
    const TStep numberAll = pcNumberAll;
    QTest::newRow("bullets over everything") << QList<TStep>{[](QTextDocument *d) {
        QTextCursor all(d);
        all.select(QTextCursor::Document);
        all.createList(fcListFormat(QTextListFormat::ListDisc));
    }};
    QTest::newRow("numbering over the middle") << QList<TStep>{[](QTextDocument *d) {
        fcSpan(d, 4, 8).createList(fcListFormat(QTextListFormat::ListDecimal));
    }};
    QTest::newRow("a new paragraph in the middle renumbers")
        << QList<TStep>{numberAll, [](QTextDocument *d) {
                            QTextCursor cur(d->findBlockByNumber(5));
                            cur.movePosition(QTextCursor::EndOfBlock);
                            cur.insertBlock();
                            cur.insertText(QStringLiteral("new"));
                        }};
    QTest::newRow("deleting across items")
        << QList<TStep>{numberAll, [](QTextDocument *d) {
                            QTextCursor cur = fcSpan(d, 3, 6);
                            // Extends the selection one character into block 6. Removing it
                            // deletes p3, p4, p5 and the "p" of p6, leaving a block that reads
                            // "6".
                            cur.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
                            cur.removeSelectedText();
                        }};
    QTest::newRow("one paragraph leaves the list")
        << QList<TStep>{numberAll, [](QTextDocument *d) {
                            const QTextBlock b = d->findBlockByNumber(5);
                            b.textList()->remove(b);
                        }};
    // Ends with list creation undone, so both documents must also agree after a redo is undone.
    QTest::newRow("undo and redo") << QList<TStep>{numberAll, [](QTextDocument *d) {
                                                       d->undo();
                                                       d->redo();
                                                       d->undo();
                                                   }};
    QTest::newRow("paragraphs join a list out of order") << QList<TStep>{[](QTextDocument *d) {
        QTextList *a = fcSpan(d, 0, 3).createList(fcListFormat(QTextListFormat::ListDecimal));
        fcSpan(d, 4, 7).createList(fcListFormat(QTextListFormat::ListLowerAlpha, 2));
        // Adds blocks out of document order, and then a block that is already in the list.
        a->add(d->findBlockByNumber(10));
        a->add(d->findBlockByNumber(5));
        a->add(d->findBlockByNumber(9));
        a->add(d->findBlockByNumber(1)); // already in it
    }};
    QTest::newRow("a listed part pasted into itself")
        << QList<TStep>{numberAll, [](QTextDocument *d) {
                            // The selection runs from the start of block 2 to the start of block
                            // 5. It is pasted at the start of block 8, inside the same list.
                            const QTextDocumentFragment part = fcSpan(d, 2, 5).selection();
                            QTextCursor cur(d->findBlockByNumber(8));
                            cur.insertFragment(part);
                        }};
    QTest::newRow("nested lists from HTML") << QList<TStep>{[](QTextDocument *d) {
        d->setHtml(QStringLiteral("<ol><li>a</li><li>b<ul><li>b1</li><li>b2</li></ul></li>"
                                  "<li>c</li></ol><p>x</p><ol><li>d</li></ol>"));
    }};
}

// The same steps run on a plain QTextDocument and on TNQRichDocument, and snapshot, HTML and
// change ranges must all match.
void TestTextList::sameAsQtsList()
{
    QFETCH(QList<TStep>, steps);
    QTextDocument qts;
    TNQRichDocument ours;
    const TRun expected = fcRun(&qts, steps);
    const TRun actual = fcRun(&ours, steps);
    QCOMPARE(actual.strSnapshot, expected.strSnapshot);
    QCOMPARE(actual.strHtml, expected.strHtml);
    QCOMPARE(actual.changes, expected.changes);
}

void TestTextList::emptiedListLeavesTheDocument()
{
    TNQRichDocument doc;
    doc.setPlainText(QStringLiteral("a\nb\nc"));
    QTextCursor all(&doc);
    all.select(QTextCursor::Document);
    QPointer<QTextList> list = all.createList(fcListFormat(QTextListFormat::ListDisc));
    QCOMPARE(list->count(), 3);
#ifdef PINARO_LINEAR_LISTS
    QCOMPARE(list->metaObject()->className(), "TNQTextList");
#endif
    // Removing every block from the list deletes the list object, which the QPointer then shows as
    // null.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        list->remove(b);
    QVERIFY(list.isNull());
    // Three removals made three undo steps; undoing them puts all three blocks back into one list.
    for (int i = 0; i < 3; ++i)
        doc.undo(); // the list comes back as a new object
    QVERIFY(doc.begin().textList());
    QCOMPARE(doc.begin().textList()->count(), 3);
}

QTEST_MAIN(TestTextList)
#include "tst_textlist.moc"
