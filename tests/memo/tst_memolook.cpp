// A memo window's look and its menu: the title bar's caption, rolling up, translucency and
// the outline, the one menu shared by every memo, the menu's pictures when scaled, the scroll
// gauge, and which edge of the window a point is on.
#include "TMemoPopupMenu.h"
#include "TMemoWindowFixture.h"
#include "TNQColorPalette.h"
#include "TNQFramePanel.h"
#include "TNQRichEdit.h"
#include "TNQScrollGauge.h"
#include "TfrmMemo.h"

#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include "NQTestFiles.h"

namespace {
using NQTestFiles::readAll;
using NQTestFiles::writeFile;
} // namespace

class TestMemoLook : public TMemoWindowFixture
{
    Q_OBJECT
private slots:
    void captionRollUpAndTranslucency();
    void sharedMenuShowsTheMemoItIsOpenedOn();
    void borderPicturesAreSharpWhenScaled_data();
    void borderPicturesAreSharpWhenScaled();
    void scrollGaugeFollowsDocument();
    void borderZones_data();
    void borderZones();
};

void TestMemoLook::captionRollUpAndTranslucency()
{
    writeFile(data("nqmemo.xml"),
              memoList("Width=\"300\" Height=\"200\" TitleBarOnTop=\"true\" OuterLineMode=\"2\""));
    auto main = start();
    TfrmMemo *memo = window(*main);
    QLineEdit *edit = memo->popMemo()->edtMemoCaption;
    const QString longCaption = QString(31, QChar(0xAC00)); // 31 x "가"
    edit->setText(longCaption);
    emit edit->returnPressed();
    const QString cut = QString(30, QChar(0xAC00)) + "...";
    QCOMPARE(main->Memo(0)->mi->tbxCaption->title(), cut);
    main->pcSaveXML();
    QVERIFY(readAll(data("nqmemo.xml")).contains(cut.toUtf8()));

    memo->SetMiniMode(true);
    QCOMPARE(memo->size(), QSize(50, 30));
    memo->Save();
    QCOMPARE(formInfo(*main).attribute("Width"), QStringLiteral("300"));
    memo->SetMiniMode(false);
    QCOMPARE(memo->size(), QSize(300, 200));

    QVERIFY(!memo->IsAlphaBlend());
    memo->popMemo()->edtAlphaBlend->setValue(100);
    QVERIFY(memo->IsAlphaBlend());
    QVERIFY(memo->popMemo()->mnuUseAlphaBlend->isChecked());
    QCOMPARE(memo->windowOpacity(), 100 / 255.0);
    memo->Save();
    QCOMPARE(formInfo(*main).attribute("AlphaBlendValue"), QStringLiteral("100"));

    // The shadow outline goes on the panel and the title bar alike.
    using P = TNQFramePanel;
    QCOMPARE(memo->pnlBack()->FrameSides(), P::TFrameSides(P::sdRight | P::sdBottom));
    QCOMPARE(memo->pnlMove()->FrameSides(), memo->pnlBack()->FrameSides());
    memo->popMemo()->mnuOuterRB->trigger(); // unchecking the checked item changes nothing
    QCOMPARE(memo->pnlBack()->FrameSides(), P::TFrameSides(P::sdRight | P::sdBottom));
    memo->Save();
    QCOMPARE(formInfo(*main).attribute("OuterLineMode"), QStringLiteral("2"));
    memo->popMemo()->mnuOuterAll->trigger();
    QCOMPARE(memo->pnlBack()->FrameSides(), P::fcAllSides());
    QVERIFY(!memo->popMemo()->mnuOuterRB->isChecked());

    // The document's background is the memo colour.
    memo->SetEditorColor(QColor(255, 200, 200));
    QCOMPARE(memo->MemoColor(), QColor(255, 200, 200));
    QCOMPARE(memo->pnlMove()->GradientColorStart(), QColor(255, 200, 200));
    QCOMPARE(memo->gbV()->Color(), QColor(255, 200, 200));
}

void TestMemoLook::sharedMenuShowsTheMemoItIsOpenedOn()
{
    writeFile(data("nqmemo.xml"),
              memoList("Width=\"300\" Height=\"200\" TitleBarOnTop=\"true\" "
                       "AlphaBlendValue=\"120\" AutoScrollTimer=\"300\" OuterColor=\"255\"",
                       "<Memo CreateDateTime=\"100000000002\" Caption=\"둘째\" "
                       "Visible=\"true\"><FormInfo Width=\"300\" Height=\"200\"/></Memo>"));
    auto main = start();
    TfrmMemo *a = window(*main, 0);
    TfrmMemo *b = window(*main, 1);
    TMemoPopupMenu *menu = a->popMemo();
    QCOMPARE(b->popMemo(), menu); // one menu for both
    // Opened on each memo in turn, it shows that memo's marks, values and title.
    struct TSeen
    {
        TfrmMemo *memo;
        bool isTitleOnTop;
        int nAlpha;
        int nTimer;
        QColor outer;
        QString caption;
    };
    for (const TSeen &seen : {TSeen{a, true, 120, 300, QColor(Qt::red), "제목"},
                              TSeen{b, false, 255, 1000, QColor(Qt::black), "둘째"},
                              TSeen{a, true, 120, 300, QColor(Qt::red), "제목"}}) {
        TMemoPopupMenu *m = seen.memo->popMemo();
        QCOMPARE(m->mnuTitleOnTop->isChecked(), seen.isTitleOnTop);
        QCOMPARE(m->edtAlphaBlend->value(), seen.nAlpha);
        QCOMPARE(m->edtAutoScrollTimer->value(), seen.nTimer);
        QCOMPARE(m->palOuterColor->CurrentColor(), seen.outer);
        QCOMPARE(m->edtMemoCaption->text(), seen.caption);
        // The entries in the menu are the memo's own, each once.
        for (QAction *own : seen.memo->Entries().Checkables()) {
            const QList<QObject *> in = own->associatedObjects();
            QVERIFY(in.contains(m) || in.contains(m->mnuAlphaBlend) ||
                    in.contains(m->mnuAutoScroll) || in.contains(m->mnuOuter));
        }
    }
    const qsizetype nTopEntries = menu->actions().size();
    // What is done in the menu opened on B changes B alone.
    TMemoPopupMenu *m = b->popMemo();
    m->mnuReadOnly->trigger();
    m->edtAlphaBlend->setValue(90);
    m->edtMemoCaption->setText("새 제목");
    emit m->edtMemoCaption->returnPressed();
    emit m->palOuterColor->colorSelected(QColor(Qt::blue));
    QVERIFY(b->rve()->isReadOnly());
    QVERIFY(!a->rve()->isReadOnly());
    QCOMPARE(b->windowOpacity(), 90 / 255.0);
    QVERIFY(!a->IsAlphaBlend());
    QCOMPARE(main->Memo(1)->mi->tbxCaption->title(), QStringLiteral("새 제목"));
    QCOMPARE(main->Memo(0)->mi->tbxCaption->title(), QStringLiteral("제목"));
    QCOMPARE(b->pnlBack()->FrameHighlight(), QColor(Qt::blue));
    QCOMPARE(a->pnlBack()->FrameHighlight(), QColor(Qt::red));
    QCOMPARE(a->popMemo()->edtAlphaBlend->value(), 120);
    // Fields changed while the menu is on A no longer reach B.
    a->popMemo()->edtAlphaBlend->setValue(200);
    QCOMPARE(b->windowOpacity(), 90 / 255.0);

    // A memo that goes while the menu is on it leaves the menu whole and usable.
    const QPointer<TfrmMemo> gone = b;
    b->popMemo()->mnuHide->trigger();
    QTRY_VERIFY(gone.isNull());
    QVERIFY(menu->mnuReadOnly && !menu->mnuReadOnly->isChecked());
    QCOMPARE(menu->actions().size(), nTopEntries);
    QVERIFY(menu->actions().contains(menu->mnuHide));
    QCOMPARE(a->popMemo()->mnuTitleOnTop, a->Entries().mnuTitleOnTop);
    a->popMemo()->mnuReadOnly->trigger();
    QVERIFY(a->rve()->isReadOnly());
}

void TestMemoLook::borderPicturesAreSharpWhenScaled_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("line"); // the device column of the outline's left side
    QTest::addColumn<int>("width");
    QTest::newRow("1x") << 1.0 << 2 << 1;
    QTest::newRow("2x") << 2.0 << 4 << 2;
}

void TestMemoLook::borderPicturesAreSharpWhenScaled()
{
    QFETCH(qreal, scale);
    QFETCH(int, line);
    QFETCH(int, width);
    // Drawn at the scale asked for, not a 16-pixel picture blown up.
    const QImage all = TMemoPopupMenu::fcLineIcon(1, Qt::black)
                           .pixmap(QSize(16, 16), scale)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(all.size(), QSize(16, 16) * scale);
    const int middle = all.height() / 2;
    for (int x = line; x < line + width; ++x)
        QCOMPARE(QColor(all.pixel(x, middle)), QColor(Qt::black));
    QCOMPARE(QColor(all.pixel(line + width, middle)), QColor(Qt::white));

    TMemoPopupMenu menu(nullptr);
    menu.SetOuterColorIcon(Qt::red);
    QCOMPARE(menu.mnuOuterColor->icon().pixmap(QSize(16, 16), scale).size(), QSize(16, 16) * scale);
}

void TestMemoLook::scrollGaugeFollowsDocument()
{
    writeFile(data("nqmemo.xml"),
              memoList("Width=\"200\" Height=\"120\" VerticalScrollerBar=\"true\""));
    auto main = start();
    TfrmMemo *memo = window(*main);
    memo->show();
    QCOMPARE(memo->rve()->RightMargin(), 10);
    QVERIFY(!memo->gbV()->isEnabled()); // short document
    QCOMPARE(memo->gbV()->HandleSize(), memo->gbV()->width());
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QString("줄 %1").arg(i);
    memo->rve()->setPlainText(lines.join('\n'));
    QTRY_VERIFY(memo->gbV()->isEnabled());
    memo->gbV()->SetPosition(memo->gbV()->Max() / 2);
    QCOMPARE(memo->rve()->verticalScrollBar()->value(), memo->gbV()->Max() / 2);
    memo->popMemo()->mnuViewVerticalScrollbar->trigger();
    QVERIFY(!memo->gbV()->isVisible());
    QCOMPARE(memo->rve()->RightMargin(), 5);
}

void TestMemoLook::borderZones_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("title");
    QTest::addColumn<int>("zone");
    // A 200 x 100 window: edges are 5 pixels wide, and the lines x = 5, x = 194, y = 5 and
    // y = H - T - 6 belong to no edge.
    QTest::newRow("top left") << QPoint(0, 0) << 0 << 1;
    QTest::newRow("top") << QPoint(100, 4) << 0 << 2;
    QTest::newRow("top right") << QPoint(199, 0) << 0 << 3;
    QTest::newRow("left") << QPoint(2, 50) << 0 << 4;
    QTest::newRow("right") << QPoint(197, 50) << 0 << 5;
    QTest::newRow("bottom left") << QPoint(0, 99) << 0 << 6;
    QTest::newRow("bottom") << QPoint(100, 95) << 0 << 7;
    QTest::newRow("bottom right") << QPoint(199, 99) << 0 << 8;
    QTest::newRow("inside") << QPoint(100, 50) << 0 << 0;
    QTest::newRow("x = 5 is no edge") << QPoint(5, 50) << 0 << 0;
    QTest::newRow("x = W - 6 is no edge") << QPoint(194, 50) << 0 << 0;
    QTest::newRow("y = 5 is no edge") << QPoint(2, 5) << 0 << 0;
    QTest::newRow("y = H - 6 is no edge") << QPoint(100, 94) << 0 << 0;
    QTest::newRow("editor under a title bar") << QPoint(100, 78) << 17 << 7;
    QTest::newRow("editor, above its bottom") << QPoint(100, 77) << 17 << 0;
}

void TestMemoLook::borderZones()
{
    QFETCH(QPoint, pos);
    QFETCH(int, title);
    QFETCH(int, zone);
    QCOMPARE(TfrmMemo::fcBorderZone(pos, QSize(200, 100), title), zone);
}

QTEST_MAIN(TestMemoLook)
#include "tst_memolook.moc"
