/*
 * Lets tests drive memo windows through a real X server. start() writes a memo list into the
 * per-test directory, starts the main form and waits until each memo window is exposed, while
 * pointerTo() and glide() move the real pointer with xdotool. The message-box hook set in
 * initTestCase() stays for the whole class.
 */
#include "TMemoXFixture.h"

#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TfrmMemo.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "NQTestFiles.h"
#include "NQTestX11.h"

namespace {
using NQTestX11::xdotool;

const char *kMemo =
    R"(<Memo CreateDateTime="%1" Caption="%2" Visible="true"><FormInfo %3/></Memo>)";
} // namespace

QByteArray TMemoXFixture::memo(int AnId, const QString &ACaption, const QString &AFormInfo)
{
    // memo(3, ...) gives CreateDateTime 100000000003.
    return QString::fromLatin1(kMemo).arg(100000000000LL + AnId).arg(ACaption, AFormInfo).toUtf8();
}

bool TMemoXFixture::pointerTo(const QPoint &AAt)
{
    return xdotool({"mousemove", QString::number(AAt.x()), QString::number(AAt.y())});
}

bool TMemoXFixture::glide(const QPoint &AFrom, const QPoint &ATo, int AnStep)
{
    const QPoint d = ATo - AFrom;
    // From (0,0) to (10,3) with step 4, the longer side of 10 gives 10/4 = 2 steps: first to
    // (5,2), since 1.5 rounds to 2, then to (10,3). The last step always lands on ATo exactly, and
    // AFrom itself is not visited.
    const int steps = qMax(1, qMax(qAbs(d.x()), qAbs(d.y())) / AnStep);
    for (int i = 1; i <= steps; ++i)
        if (!pointerTo(AFrom + d * i / steps))
            return false;
    return true;
}

void TMemoXFixture::shot(const QString &AName)
{
    QDir().mkpath(PINARO_SHOTS_DIR);
    QTest::qWait(300);
    // No extension is added, so AName must carry one for save() to pick the format.
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(PINARO_SHOTS_DIR "/") +
                                                         AName);
}

void TMemoXFixture::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    NQMessageBox::setHook([](const QString &, const QString &, unsigned) { return 1; });
}

void TMemoXFixture::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    qputenv("PINARO_DATA_DIR", FDir->path().toUtf8());
    NQPaths::resetDataDirectory();
}

void TMemoXFixture::cleanup()
{
    // The main form goes first, so it is destroyed while its data directory still exists.
    FMain.reset();
    FDir.reset();
    xdotool({"mouseup", "1"}); // a failed drag must not leave the button down for the next
}

TfrmMemo *TMemoXFixture::start(const QByteArray &AMemos, const QByteArray &AListAttributes)
{
    NQTestFiles::writeFile(data("nqmemo.xml"),
                           "<MemoList " + AListAttributes + ">" + AMemos + "</MemoList>");
    FMain = std::make_unique<TfrmMain>();
    FMain->FormCreate();
    // A memo with no window is skipped; any window that fails to show ends start() with nullptr.
    for (int i = 0; i < FMain->MemoCount(); ++i)
        if (memoAt(i) && !QTest::qWaitForWindowExposed(memoAt(i)))
            return nullptr;
    return FMain->MemoCount() > 0 ? memoAt(0) : nullptr;
}

TfrmMemo *TMemoXFixture::memoAt(int AIndex) const
{
    return FMain->Memo(AIndex)->frmMemo;
}
