// "메모 찾기" the way a person uses it, through the X server: the global hotkey as real key
// events, Hangul typed through a real ibus-hangul input method, Enter on a hidden memo. The main
// controller runs in this process so that the list can be read; the keys come from outside.
#include "TMainSearch.h"
#include "TNQRichEdit.h"
#include "TNQSearchEdit.h"
#include "TNQSearchItemDelegate.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"
#include "TfrmSearch.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#include "NQTestFiles.h"
#include "NQTestInputMethod.h"
#include "NQTestX11.h"
#include "TSearchFixture.h"
#include "TTestProgram.h"

namespace {
NQTestInputMethod::TSession gInputMethod;

using NQTestX11::xdotool;
} // namespace

class TestSearchAppX : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void hotkeyHangulAndEnter();

private:
    QStringList shownCaptions() const;
};

void TestSearchAppX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X test desktop");
    if (!gInputMethod.strError.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no input method here: ") + gInputMethod.strError));
}

void TestSearchAppX::cleanupTestCase()
{
    NQTestInputMethod::stop(PINARO_IBUS_SCRIPT, gInputMethod);
}

QStringList TestSearchAppX::shownCaptions() const
{
    QStringList captions;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *search = qobject_cast<TfrmSearch *>(w))
            for (int i = 0; i < search->lstResult()->count(); ++i)
                captions << search->lstResult()
                                ->item(i)
                                ->data(TNQSearchItemDelegate::roleCaption)
                                .toString();
    return captions;
}

void TestSearchAppX::hotkeyHangulAndEnter()
{
    TTestProgram program;
    QVERIFY(TSearchFixture::write(
        program.dataDir(),
        {{"100000000001", QStringLiteral("업무"), false,
          QStringLiteral("전화: 010-1234\n월말 회계 정리")},
         {"100000000002", QStringLiteral("공부"), false, QStringLiteral("맞춤법\n한글 띄어쓰기")},
         {"100000000003", QStringLiteral("장보기"), false, QStringLiteral("우유 두 팩")},
         {"100000000004", QStringLiteral("날씨"), false, QStringLiteral("하늘 구름")}}));
    QMap<QString, QByteArray> before;
    for (const QFileInfo &file : QDir(program.dataDir()).entryInfoList({"*.dat"}, QDir::Files))
        before.insert(file.fileName(), NQTestFiles::readAll(file.filePath()));
    std::unique_ptr<TfrmMain> main = TTestProgram::start();

    // The hotkey, as keys from the keyboard (a grab on the root window; --window would miss it).
    xdotool({"key", "ctrl+alt+shift+f"});
    QTRY_VERIFY(main->Search()->frmSearch() && main->Search()->frmSearch()->isVisible());
    TfrmSearch *search = main->Search()->frmSearch();
    QVERIFY(QTest::qWaitForWindowActive(search));
    QTRY_COMPARE(QApplication::focusWidget(), search->edtSearch());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(qAbs(search->frameGeometry().center().x() - screen.center().x()) < 20);
    QTest::qWait(300); // the input context follows the focus

    // 2-beolsik: g is ㅎ, still in composition, and already filters.
    xdotool({"type", "--delay", "40", "g"});
    // 하늘 and 한글 start words; 전화 holds its ㅎ inside one.
    QTRY_COMPARE(shownCaptions(), (QStringList{"공부", "날씨", "업무"}));
    QVERIFY(search->edtSearch()->text().isEmpty());
    // r is ㄱ: ㅎ is committed, ㄱ composes; ㅎㄱ leaves 회계 and 한글.
    xdotool({"type", "--delay", "40", "r"});
    QTRY_COMPARE(shownCaptions(), (QStringList{"업무", "공부"}));
    QCOMPARE(search->edtSearch()->fcQuery(), QStringLiteral("ㅎㄱ"));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(NQTestFiles::readAll(program.data(it.key())), it.value());

    xdotool({"key", "Down"});
    QTRY_COMPARE(search->lstResult()->currentRow(), 1);
    xdotool({"key", "Return"});
    QTRY_VERIFY(main->Memo(1)->frmMemo && main->Memo(1)->frmMemo->isVisible());
    TfrmMemo *memo = main->Memo(1)->frmMemo;
    QTRY_VERIFY(!search->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), memo);
    QCOMPARE(memo->rve()->textCursor().selectedText(), QStringLiteral("한글"));
    QVERIFY(!main->Memo(0)->frmMemo);
    // The search read the content files and wrote none of them, nor moved any aside.
    QCOMPARE(QDir(program.dataDir()).entryList({"*.dat*"}, QDir::Files),
             QStringList(before.keys()));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(NQTestFiles::readAll(program.data(it.key())), it.value());
    main.reset();
}

int main(int argc, char **argv)
{
    gInputMethod = NQTestInputMethod::start(PINARO_IBUS_SCRIPT);
    QApplication app(argc, argv);
    TestSearchAppX test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_searchapp_x.moc"
