// A memo's earlier versions through its own menu, on Qt's offscreen platform: the entry below
// the alarm settings, the dialog's list and preview, restoring as one step of undo that the
// normal save takes to the content file, and a version opened as a new memo.
#include "TMemoPopupMenu.h"
#include "TMemoStorage.h"
#include "TMemoWindowFixture.h"
#include "TNQMemoDocumentFile.h"
#include "TNQRichEdit.h"
#include "TfrmMemo.h"
#include "TfrmMemoVersions.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextImageFormat>

#include "NQTestFiles.h"
#include "NQVersionDocuments.h"
#include "NQTestTimers.h"
#include "TMockClock.h"

namespace {
using NQTestFiles::writeFile;
using NQTestTimers::fire;

const QDateTime kStart(QDate(2026, 12, 14), QTime(15, 5));

// "장보기" in bold, then a red picture: what a version must bring back.
void writeRichContent(const QString &APath)
{
    QTextDocument doc;
    NQVersionDocuments::fill(doc, QStringLiteral("장보기"), QSize(10, 10));
    QVERIFY(TNQMemoDocumentFile::fcSaveToFile(&doc, APath));
}

bool holdsRichContent(const QTextDocument *ADoc)
{
    const QTextBlock first = ADoc->firstBlock();
    if (first.text() != QStringLiteral("장보기") ||
        first.begin().fragment().charFormat().fontWeight() != QFont::Bold)
        return false;
    const QTextImageFormat image = first.next().begin().fragment().charFormat().toImageFormat();
    const QImage picture =
        ADoc->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    return picture.size() == QSize(10, 10) && picture.pixelColor(5, 5) == QColor(Qt::red);
}

QString storedText(const QString &APath)
{
    QTextDocument doc;
    return TNQMemoDocumentFile::fcLoadFromFile(&doc, APath) ? doc.toPlainText() : QString();
}
} // namespace

class TestMemoVersions : public TMemoWindowFixture
{
    Q_OBJECT
private slots:
    void dateText_data();
    void dateText();
    void restoresAsOneUndoStep();
    void escapeClosesAndDamagedStaysListed();
    void opensAVersionAsNewMemo();

private:
    // A memo whose rich text was saved at kStart and typed over six minutes later, so that it
    // has that text as its one version.
    TfrmMemo *memoWithOneVersion(TfrmMain &AMain, TMockClock &AClock);
    TfrmMemoVersions *openDialog(TfrmMemo *AMemo);
    std::unique_ptr<TfrmMain> startMemo();
};

void TestMemoVersions::dateText_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("expected");
    QTest::newRow("afternoon") << kStart << "2026년 12월 14일 오후 3시 05분";
    QTest::newRow("midnight") << QDateTime(QDate(2027, 1, 2), QTime(0, 0))
                              << "2027년 1월 2일 오전 12시 00분";
    QTest::newRow("noon") << QDateTime(QDate(2027, 1, 2), QTime(12, 30))
                          << "2027년 1월 2일 오후 12시 30분";
    QTest::newRow("morning") << QDateTime(QDate(2027, 1, 2), QTime(9, 7, 59))
                             << "2027년 1월 2일 오전 9시 07분";
}

void TestMemoVersions::dateText()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, expected);
    QCOMPARE(TfrmMemoVersions::fcDateText(when), expected);
}

std::unique_ptr<TfrmMain> TestMemoVersions::startMemo()
{
    writeFile(data("nqmemo.xml"),
              memoList("Width=\"300\" Height=\"200\" FileName=\"100000000001.dat\""));
    writeRichContent(data("100000000001.dat"));
    QFile file(data("100000000001.dat"));
    file.open(QIODevice::ReadWrite);
    file.setFileTime(kStart, QFileDevice::FileModificationTime);
    return start();
}

TfrmMemo *TestMemoVersions::memoWithOneVersion(TfrmMain &AMain, TMockClock &AClock)
{
    TfrmMemo *memo = window(AMain);
    AClock.set(kStart.addSecs(TMemoStorage::kVersionInterval + 60));
    memo->rve()->selectAll();
    QTest::keyClicks(memo->rve(), "typed over");
    fire(memo->Storage()->SaveTimer());
    return memo;
}

TfrmMemoVersions *TestMemoVersions::openDialog(TfrmMemo *AMemo)
{
    TMemoPopupMenu *menu = AMemo->popMemo();
    // Right below the alarm settings.
    const QList<QAction *> items = menu->actions();
    const qsizetype at = items.indexOf(menu->mnuAlarmOption);
    if (at < 0 || items.value(at + 1) != menu->mnuVersions ||
        menu->mnuVersions->text() != QStringLiteral("이전 버전 보기..."))
        return nullptr;
    menu->mnuVersions->trigger();
    return AMemo->findChild<TfrmMemoVersions *>();
}

void TestMemoVersions::restoresAsOneUndoStep()
{
    TMockClock clock(kStart);
    auto main = startMemo();
    TfrmMemo *memo = memoWithOneVersion(*main, clock);
    TfrmMemoVersions *dialog = openDialog(memo);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("이전 버전 보기"));
    QCOMPARE(dialog->lstVersions->count(), 1);
    QCOMPARE(dialog->lstVersions->item(0)->text(),
             QStringLiteral("2026년 12월 14일 오후 3시 05분  장보기"));
    QVERIFY(holdsRichContent(dialog->edtPreview->document()));
    QVERIFY(dialog->edtPreview->isReadOnly());

    clock.advanceSecs(TMemoStorage::kVersionInterval + 60);
    QTest::keyClick(dialog->lstVersions, Qt::Key_Return); // Enter restores
    QTRY_VERIFY(!memo->findChild<TfrmMemoVersions *>());
    QVERIFY(holdsRichContent(memo->rve()->document()));
    // The text it replaced is a version now, the newest.
    const QList<TNQMemoVersion> versions = TNQVersionStore().fcVersions("100000000001");
    QCOMPARE(versions.size(), 2);
    QCOMPARE(versions[0].strFirstLine, QStringLiteral("typed over"));
    // The normal save writes it.
    QVERIFY(fire(memo->Storage()->SaveTimer()));
    QCOMPARE(storedText(data("100000000001.dat")), memo->rve()->toPlainText());
    QTextDocument stored;
    QVERIFY(TNQMemoDocumentFile::fcLoadFromFile(&stored, data("100000000001.dat")));
    QVERIFY(holdsRichContent(&stored));
    QCOMPARE(TNQVersionStore().fcVersions("100000000001").size(), 2); // kept once, not again
    // One undo takes the whole restore back.
    memo->rve()->undo();
    QCOMPARE(memo->rve()->toPlainText(), QStringLiteral("typed over"));
}

void TestMemoVersions::escapeClosesAndDamagedStaysListed()
{
    TMockClock clock(kStart);
    auto main = startMemo();
    TfrmMemo *memo = memoWithOneVersion(*main, clock);
    // A newer version torn on disk: listed with its date, not chosen, not shown.
    const TNQVersionStore store;
    QVERIFY(store.fcKeep("100000000001", "PinaroMD torn", "찢어진", clock.now()));
    TfrmMemoVersions *dialog = openDialog(memo);
    QVERIFY(dialog);
    QCOMPARE(dialog->lstVersions->count(), 2);
    QVERIFY(dialog->lstVersions->item(0)->text().contains(QStringLiteral("손상")));
    QCOMPARE(dialog->lstVersions->item(0)->flags(), Qt::NoItemFlags);
    QCOMPARE(dialog->lstVersions->currentRow(), 1); // the newest that can be read
    QVERIFY(holdsRichContent(dialog->edtPreview->document()));
    QVERIFY(dialog->btnRestore->isEnabled());

    QTest::keyClick(dialog->lstVersions, Qt::Key_Escape);
    QTRY_VERIFY(!memo->findChild<TfrmMemoVersions *>());
    QCOMPARE(memo->rve()->toPlainText(), QStringLiteral("typed over"));
    QCOMPARE(store.fcVersions("100000000001").size(), 2);

    // A memo without versions: an empty list says so, nothing to restore.
    QVERIFY(QDir(store.fcMemoFolder("100000000001")).removeRecursively());
    dialog = openDialog(memo);
    QVERIFY(dialog);
    QCOMPARE(dialog->lstVersions->count(), 0);
    QVERIFY(!dialog->lblState->text().isEmpty());
    QVERIFY(!dialog->btnRestore->isEnabled());
    QVERIFY(!dialog->btnNewMemo->isEnabled());
    dialog->reject();
}

void TestMemoVersions::opensAVersionAsNewMemo()
{
    TMockClock clock(kStart);
    auto main = startMemo();
    TfrmMemo *memo = memoWithOneVersion(*main, clock);
    // A read-only memo is not changed by a version, but a version can be copied from it.
    memo->popMemo()->mnuReadOnly->trigger();
    QVERIFY(memo->rve()->isReadOnly());
    TfrmMemoVersions *dialog = openDialog(memo);
    QVERIFY(dialog);
    QVERIFY(!dialog->btnRestore->isEnabled());
    QTest::keyClick(dialog->lstVersions, Qt::Key_Return);
    QCOMPARE(memo->rve()->toPlainText(), QStringLiteral("typed over"));
    QVERIFY(dialog->btnNewMemo->isEnabled());
    dialog->btnNewMemo->click();
    QCOMPARE(main->MemoCount(), 2);
    TfrmMemo *added = window(*main, 1);
    QVERIFY(added);
    QVERIFY(holdsRichContent(added->rve()->document()));
    QVERIFY(!added->rve()->document()->isUndoAvailable());
    const QString file = main->Memo(1)->FstrFileName + ".dat";
    QTextDocument stored;
    QVERIFY(TNQMemoDocumentFile::fcLoadFromFile(&stored, data(file)));
    QVERIFY(holdsRichContent(&stored));
    QCOMPARE(memo->rve()->toPlainText(), QStringLiteral("typed over"));
}

QTEST_MAIN(TestMemoVersions)
#include "tst_memoversions.moc"
