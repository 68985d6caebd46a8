/*
 * Sets up, once for the whole class, the main form with two memos on a real X desktop, with Korean
 * Qt dialogs and the program's font substitutions, then drives it through xdotool. Every xdotool
 * command is followed by a short wait. focusMemo() and openMenu() click inside a memo's text and
 * wait for the program to react.
 */
#include "TMemoScreenFixture.h"

#include "NQMessageBox.h"
#include "NQPaths.h"
#include "NQTestFiles.h"
#include "NQTestX11.h"
#include "TrvActionsResource.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTranslator>

void TMemoScreenFixture::xdotool(const QStringList &AArgs)
{
    NQTestX11::xdotool(AArgs);
    // qWait runs the event loop, so the program handles what the X server sent before the next
    // command.
    QTest::qWait(60);
}

void TMemoScreenFixture::clickAt(const QPoint &AAt, int AButton, const QString &AModifier)
{
    xdotool({"mousemove", QString::number(AAt.x()), QString::number(AAt.y())});
    // A modifier is held only around the click: clickAt(p, 1, "ctrl") sends mousemove, keydown
    // ctrl, click 1, keyup ctrl.
    if (!AModifier.isEmpty())
        xdotool({"keydown", AModifier});
    xdotool({"click", QString::number(AButton)});
    if (!AModifier.isEmpty())
        xdotool({"keyup", AModifier});
}

void TMemoScreenFixture::keys(const QString &AKeys)
{
    // "ctrl+a Delete" becomes key --delay 40 ctrl+a Delete; repeated spaces give no empty key
    // names.
    xdotool(QStringList{"key", "--delay", "40"} + AKeys.split(' ', Qt::SkipEmptyParts));
}

void TMemoScreenFixture::shot(const QString &AName)
{
    QTest::qWait(250);
    QDir().mkpath(PINARO_SHOTS_DIR);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(PINARO_SHOTS_DIR "/") +
                                                         AName + QStringLiteral(".png"));
}

void TMemoScreenFixture::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    // Qt's own dialogs (the colour dialog) speak Korean, as in the program.
    auto *korean = new QTranslator(qApp);
    // The translator is parented to the application, so it lives as long as the application. It is
    // installed only if it loads.
    if (korean->load(QLocale(QLocale::Korean), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(korean);
    // The program's own font choices for the names stored memos use.
    QFont::insertSubstitutions(QStringLiteral("굴림"),
                               {QStringLiteral("NanumGothic"), QStringLiteral("DejaVu Sans")});
    // FDir is a member made with the fixture, so every test of the class shares this one data
    // directory.
    QDir().mkpath(FDir.filePath("data"));
    qputenv("PINARO_DATA_DIR", FDir.filePath("data").toUtf8());
    NQPaths::resetDataDirectory();
    NQMessageBox::setHook([this](const QString &AText, const QString &, unsigned) {
        FMessages << AText;
        return NQMessageBox::IDNO;
    });
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    // The first window spans Left 60 plus Width 420, ending at 480, well short of the second at
    // 760, so the two never overlap.
    NQTestFiles::writeFile(
        FDir.filePath("data/nqmemo.xml"),
        "<MemoList>"
        "<Memo CreateDateTime=\"100000000001\" Caption=\"메모 가\" Visible=\"true\"><FormInfo "
        "Left=\"60\" Top=\"60\" Width=\"420\" Height=\"300\" TitleBarOnTop=\"true\"/></Memo>"
        "<Memo CreateDateTime=\"100000000002\" Caption=\"메모 나\" Visible=\"true\"><FormInfo "
        "Left=\"760\" Top=\"60\" Width=\"420\" Height=\"300\" TitleBarOnTop=\"true\"/></Memo>"
        "</MemoList>");
    FMain = std::make_unique<TfrmMain>();
    FMain->FormCreate();
    // If a check here fails, none of the class's test functions run.
    QVERIFY(memo(0) && memo(1));
    QVERIFY(QTest::qWaitForWindowExposed(memo(0)));
    QVERIFY(QTest::qWaitForWindowExposed(memo(1)));
}

void TMemoScreenFixture::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    FMain.reset();
    NQMessageBox::setHook(nullptr);
}

void TMemoScreenFixture::focusMemo(TfrmMemo *AMemo)
{
    clickAt(inText(AMemo, 200, 200));
    QTRY_VERIFY(AMemo->isActiveWindow());
    // A memo counts as focused only once its editor is also the control of the main form's action
    // set.
    QTRY_COMPARE(FMain->rvAR->Control(), AMemo->rve());
}

void TMemoScreenFixture::openMenu(TfrmMemo *AMemo)
{
    // Button 3 is a right click.
    clickAt(inText(AMemo, 120, 60), 3);
    QTRY_VERIFY(AMemo->popMemo()->isVisible());
}
