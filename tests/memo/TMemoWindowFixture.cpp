/*
 * Gives each memo-window test its own temporary data and state directories through environment
 * variables, catches message boxes, and starts the main form from whatever memo list the test
 * wrote there. memoList() builds that list; window() and formInfo() then read the started form's
 * memos by index.
 */
#include "TMemoWindowFixture.h"

#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TfrmMemo.h"

#include <QDir>

QByteArray TMemoWindowFixture::memoList(const QByteArray &AFormInfo, const QByteArray &AExtra)
{
    return "<MemoList><Memo CreateDateTime=\"100000000001\" Caption=\"제목\" Visible=\"true\">"
           "<FormInfo " +
           AFormInfo + "/></Memo>" + AExtra + "</MemoList>";
}

void TMemoWindowFixture::init()
{
    // A new temporary directory for each test, so nothing one test writes reaches the next.
    FDir = std::make_unique<QTemporaryDir>();
    QDir().mkpath(FDir->filePath("data"));
    qputenv("PINARO_DATA_DIR", FDir->filePath("data").toUtf8());
    NQPaths::resetDataDirectory();
    qputenv("XDG_STATE_HOME", FDir->filePath("state").toUtf8()); // the memos' versions
    FMessages.clear();
    // Every box is recorded and answered IDOK; cleanup() clears the hook after each test.
    NQMessageBox::setHook([this](const QString &AText, const QString &, unsigned) {
        FMessages << AText;
        return NQMessageBox::IDOK;
    });
}

void TMemoWindowFixture::cleanup()
{
    NQMessageBox::setHook(nullptr);
}

std::unique_ptr<TfrmMain> TMemoWindowFixture::start()
{
    auto main = std::make_unique<TfrmMain>();
    main->FormCreate();
    return main;
}

TfrmMemo *TMemoWindowFixture::window(TfrmMain &AMain, int AIndex)
{
    return AMain.Memo(AIndex)->frmMemo;
}

QDomElement TMemoWindowFixture::formInfo(TfrmMain &AMain, int AIndex)
{
    return AMain.Memo(AIndex)->mi->XMLMemo.firstChildElement("FormInfo");
}
