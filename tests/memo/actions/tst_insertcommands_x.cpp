// The insert commands in the real program on the test desktop, driven by keys through the X
// server as a person would: a link, a line, a symbol and a picture put into a memo, the
// properties of the picture and the line changed, every dialog photographed (the shots stay
// in the build tree to be looked at), and what reached the content file read back with the
// program's own loader. Then, with a real Hangul input method, the link's text is retyped in
// Korean through its dialog.
#include "TNQMemoDocumentFile.h"
#include "TrvInsertCommands.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "NQTestX11.h"
#include "NQTestFiles.h"

namespace {
using NQTestX11::run;
using NQTestX11::windowGeometry;

QString xdotool(const QStringList &AArgs)
{
    return NQTestX11::query(AArgs);
}

constexpr int kSaveWait = 8000; // the memo saves about 3 s after a change
constexpr int kWindowWait = 10000;
const QString kContentFile = QStringLiteral("100000000001.dat");
const QRect kMemoGeometry(100, 100, 420, 300);

const QByteArray kList =
    "<MemoList><Memo CreateDateTime=\"100000000001\" Caption=\"삽입 시험\" Visible=\"true\">"
    "<FormInfo Left=\"100\" Top=\"100\" Width=\"420\" Height=\"300\" TitleBarOnTop=\"true\"/>"
    "</Memo></MemoList>";

void keys(const QString &AKeys)
{
    xdotool(QStringList{"key", "--delay", "60"} + AKeys.split(' ', Qt::SkipEmptyParts));
    QTest::qWait(150);
}

void type(const QString &AText)
{
    xdotool({"type", "--delay", "40", AText});
    QTest::qWait(150);
}

// The program's visible window titled ATitle, once it shows (empty when it does not).
QString waitForWindow(qint64 AnPid, const QString &ATitle)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kWindowWait) {
        // Qt adds the program's name to a window's title.
        const QStringList found =
            xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(AnPid), "--name",
                     QStringLiteral("^%1( |$)").arg(ATitle)})
                .split('\n', Qt::SkipEmptyParts);
        if (!found.isEmpty())
            return found.last();
        QTest::qWait(100);
    }
    return {};
}

bool isGone(const QString &AWindow, int AnTimeout = kWindowWait)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < AnTimeout) {
        if (!xdotool({"search", "--onlyvisible", "--name", "."}).split('\n').contains(AWindow))
            return true;
        QTest::qWait(100);
    }
    return false;
}

// The whole screen, and the part around AWindow, kept for a person to look at.
void shot(const QString &AName, const QString &AWindow)
{
    QTest::qWait(300);
    QDir().mkpath(PINARO_SHOTS_DIR);
    const QString path = QStringLiteral(PINARO_SHOTS_DIR "/%1.png").arg(AName);
    run("import", {"-window", "root", path});
    const QImage screen(path);
    if (!screen.isNull() && !AWindow.isEmpty())
        screen.copy(windowGeometry(AWindow).adjusted(-30, -40, 30, 30))
            .save(QStringLiteral(PINARO_SHOTS_DIR "/%1-dialog.png").arg(AName));
}

// The links of a document as "text>target".
QStringList links(const QTextDocument *ADoc)
{
    QStringList found;
    QString strHref;
    for (QTextBlock b = ADoc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isAnchor()) {
                strHref.clear();
                continue;
            }
            if (f.anchorHref() == strHref)
                found.last().insert(found.last().indexOf('>'), it.fragment().text());
            else
                found << it.fragment().text() + '>' + f.anchorHref();
            strHref = f.anchorHref();
        }
    return found;
}
} // namespace

class TestInsertCommandsX : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void insertThroughKeys();
    void hangulLinkTextThroughInputMethod();

private:
    void startProgram(bool AisWithInputMethod);
    void stopProgram();
    // The content file once it satisfies AisReady (null when it never does in time).
    std::unique_ptr<QTextDocument>
    savedDocument(const std::function<bool(QTextDocument *)> &AisReady);
    QString dialog(const QString &ATitle);

    QTemporaryDir FDir;
    QProcessEnvironment FIbusEnvironment;
    QString FIbusDir;
    QString FIbusError;
    std::unique_ptr<QProcess> FProgram;
    QString FMemoWindow;
    QRect FMemo;
    bool FisFirstDone = false;
};

void TestInsertCommandsX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X test desktop");
    if (run("sh", {"-c", "command -v xdotool && command -v import"}).count('\n') != 1)
        QSKIP("xdotool and imagemagick are needed (scripts/setup.sh installs them)");
    NQTestFiles::writeFile(FDir.filePath("nqmemo.xml"), kList);
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QVERIFY(picture.save(FDir.filePath("blue.png")));

    QProcess ibus;
    ibus.start(QStringLiteral("sh"), {QStringLiteral(PINARO_IBUS_SCRIPT), QStringLiteral("start")});
    if (!ibus.waitForFinished(30000) || ibus.exitCode() != 0) {
        FIbusError = QString::fromUtf8(ibus.readAllStandardError()).trimmed();
        if (FIbusError.isEmpty())
            FIbusError = QStringLiteral("scripts/ibus-session.sh start failed");
        return;
    }
    for (const QString &line : QString::fromUtf8(ibus.readAllStandardOutput()).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            FIbusEnvironment.insert(line.left(equals), line.mid(equals + 1));
    }
    FIbusDir = FIbusEnvironment.value("IBUS_SESSION_DIR");
    if (FIbusEnvironment.value("IBUS_ADDRESS_FILE").isEmpty())
        FIbusError = QStringLiteral("the ibus session printed no address file");
}

void TestInsertCommandsX::cleanupTestCase()
{
    if (!FIbusDir.isEmpty())
        QProcess::execute(QStringLiteral("sh"),
                          {QStringLiteral(PINARO_IBUS_SCRIPT), QStringLiteral("stop"), FIbusDir});
}

void TestInsertCommandsX::cleanup()
{
    stopProgram();
    if (QTest::currentTestFailed()) {
        FDir.setAutoRemove(false);
        qWarning("data kept in %s", qPrintable(FDir.path()));
    }
}

void TestInsertCommandsX::startProgram(bool AisWithInputMethod)
{
    FProgram = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PINARO_DATA_DIR", FDir.path());
    env.insert("XDG_DATA_HOME", FDir.filePath("xdg-data"));
    env.remove("QT_IM_MODULE");
    if (AisWithInputMethod) {
        env.insert("QT_IM_MODULE", "ibus");
        env.insert("IBUS_ADDRESS_FILE", FIbusEnvironment.value("IBUS_ADDRESS_FILE"));
    }
    FProgram->setProcessEnvironment(env);
    FProgram->setProcessChannelMode(QProcess::ForwardedChannels);
    FProgram->start(PINARO_BINARY, {});
    QVERIFY(FProgram->waitForStarted());

    const QString pid = QString::number(FProgram->processId());
    FMemoWindow.clear();
    QElapsedTimer clock;
    clock.start();
    while (FMemoWindow.isEmpty() && clock.elapsed() < 15000) {
        QTest::qWait(100);
        for (const QString &window :
             xdotool({"search", "--onlyvisible", "--pid", pid}).split('\n', Qt::SkipEmptyParts))
            if (windowGeometry(window).size() == kMemoGeometry.size()) {
                FMemoWindow = window;
                FMemo = windowGeometry(window);
            }
    }
    QVERIFY2(!FMemoWindow.isEmpty(), "the memo window did not appear");
    xdotool({"windowactivate", "--sync", FMemoWindow});
    const QPoint text = FMemo.adjusted(2, 19, -2, -2).center();
    xdotool({"mousemove", QString::number(text.x()), QString::number(text.y()), "click", "1"});
    QTest::qWait(300); // the input context follows the focus
}

void TestInsertCommandsX::stopProgram()
{
    if (!FProgram || FProgram->state() == QProcess::NotRunning)
        return;
    FProgram->terminate(); // the program saves and quits on it
    if (!FProgram->waitForFinished(10000))
        FProgram->kill();
    FProgram->waitForFinished();
}

std::unique_ptr<QTextDocument>
TestInsertCommandsX::savedDocument(const std::function<bool(QTextDocument *)> &AisReady)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kSaveWait) {
        auto doc = std::make_unique<QTextDocument>();
        if (TNQMemoDocumentFile::fcLoadFromFile(doc.get(), FDir.filePath(kContentFile)) &&
            AisReady(doc.get()))
            return doc;
        QTest::qWait(200);
    }
    return nullptr;
}

QString TestInsertCommandsX::dialog(const QString &ATitle)
{
    return waitForWindow(FProgram->processId(), ATitle);
}

void TestInsertCommandsX::insertThroughKeys()
{
    startProgram(false);
    if (QTest::currentTestFailed())
        return;
    type("see here");
    keys("shift+Left shift+Left shift+Left shift+Left ctrl+l");
    const QString link = dialog(QStringLiteral("하이퍼 링크 삽입"));
    QVERIFY2(!link.isEmpty(), "no hyperlink dialog");
    type("https://example.com/");
    shot("insert-hyperlink", link);
    keys("Return");
    QVERIFY(isGone(link));

    // A line below the text, a symbol and a picture after it.
    keys("End ctrl+alt+h");
    type("after");
    keys("ctrl+alt+y");
    const QString symbol = dialog(QStringLiteral("기호"));
    QVERIFY2(!symbol.isEmpty(), "no symbol dialog");
    keys("Right"); // from the ideographic space to "、"
    shot("insert-symbol", symbol);
    keys("Return");
    QVERIFY(isGone(symbol));
    keys("ctrl+alt+i");
    const QString files = dialog(QStringLiteral("그림 삽입"));
    QVERIFY2(!files.isEmpty(), "no picture dialog");
    type(FDir.filePath("blue.png"));
    keys("Return");
    if (!isGone(files, 1500))
        keys("Return"); // the first one took the name field's completion
    QVERIFY(isGone(files));

    // The caret is just after the picture: Alt+Enter gives its properties.
    keys("alt+Return");
    const QString picture = dialog(QStringLiteral("그림 속성"));
    QVERIFY2(!picture.isEmpty(), "no picture properties dialog");
    type("60"); // the width, selected when the dialog opens; the height follows
    shot("picture-properties", picture);
    keys("Return");
    QVERIFY(isGone(picture));

    // Up to the line: its own properties.
    keys("ctrl+Home Down alt+Return");
    const QString line = dialog(QStringLiteral("수평 선 속성"));
    QVERIFY2(!line.isEmpty(), "no line properties dialog");
    type("50");
    shot("line-properties", line);
    keys("Return");
    QVERIFY(isGone(line));
    shot("memo-after-inserts", FMemoWindow);

    const auto doc = savedDocument([](QTextDocument *ADoc) {
        return ADoc->blockCount() >= 3 &&
               TrvInsertCommands::fcIsHLine(ADoc->findBlockByNumber(1).blockFormat()) &&
               TrvInsertCommands::fcHLineWidth(ADoc->findBlockByNumber(1).blockFormat())
                       .rawValue() == 50 &&
               ADoc->toPlainText().contains(QStringLiteral("after、\uFFFC"));
    });
    QVERIFY2(doc, "the inserts did not reach the content file");
    QCOMPARE(links(doc.get()), {QStringLiteral("here>https://example.com/")});
    QTextCursor at(doc.get());
    at.setPosition(doc->toPlainText().indexOf(QChar(0xFFFC)) + 1);
    const QTextImageFormat fmt = at.charFormat().toImageFormat();
    QCOMPARE(fmt.width(), 60.0);
    QCOMPARE(fmt.height(), 30.0);
    QCOMPARE(fmt.verticalAlignment(), QTextCharFormat::AlignBaseline);
    FisFirstDone = true;
}

void TestInsertCommandsX::hangulLinkTextThroughInputMethod()
{
    if (!FisFirstDone)
        QSKIP("needs the memo of insertThroughKeys");
    if (!FIbusError.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no input method here: ") + FIbusError));
    startProgram(true);
    if (QTest::currentTestFailed())
        return;
    // Into the link ("see he|re"): its dialog fills in, the text field first.
    keys("ctrl+Home End Left Left ctrl+l");
    const QString link = dialog(QStringLiteral("하이퍼 링크 편집"));
    QVERIFY2(!link.isEmpty(), "no hyperlink dialog for the existing link");
    keys("ctrl+a");
    // 2-beolsik keys for 한글; the space ends the composition.
    type("gksrmf ");
    shot("hyperlink-hangul", link);
    keys("Return");
    QVERIFY(isGone(link));
    const auto doc = savedDocument(
        [](QTextDocument *ADoc) { return ADoc->toPlainText().contains(QStringLiteral("한글")); });
    QVERIFY2(doc, "the Hangul link text did not reach the content file");
    QCOMPARE(links(doc.get()), {QStringLiteral("한글 >https://example.com/")});
}

QTEST_MAIN(TestInsertCommandsX)
#include "tst_insertcommands_x.moc"
