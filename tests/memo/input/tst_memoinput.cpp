// Text that reaches a memo by any path a person uses is on disk within seconds, without hiding
// the memo or quitting: Hangul composed by a real input method, a middle-click paste of the
// primary selection, a drop. The real program runs in the test desktop and is driven through
// the X server; the content file is read back with the program's own loader.
#include "TNQMemoDocumentFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDrag>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>
#include <vector>

#include "NQTestX11.h"
#include "NQTestFiles.h"

namespace {
using NQTestX11::run;
using NQTestX11::windowGeometry;

QString xdotool(const QStringList &AArgs)
{
    return NQTestX11::query(AArgs);
}

using NQTestFiles::readAll;
using NQTestFiles::writeFile;

constexpr int kSaveWait = 6000; // the memo saves about 3 s after a change; twice that is ample
const QString kContentFile = QStringLiteral("100000000001.dat");
const QRect kMemoGeometry(100, 100, 400, 250);

// One memo with a title bar on top, so the text area starts 17 pixels below the window's top.
const QByteArray kList =
    "<MemoList><Memo CreateDateTime=\"100000000001\" Caption=\"입력 시험\" Visible=\"true\">"
    "<FormInfo Left=\"100\" Top=\"100\" Width=\"400\" Height=\"250\" TitleBarOnTop=\"true\"/>"
    "</Memo></MemoList>";

// Pixels clearly darker than the memo's yellow-green background: the ink of drawn text.
int inkIn(const QImage &AShot, const QRect &AArea)
{
    int n = 0;
    const QRect area = AArea.intersected(AShot.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(AShot.pixel(x, y)) < 110)
                ++n;
    return n;
}

// The syllable in composition is drawn as light text in a dark box. Its top and bottom edges
// are solid bands of ink, thicker and longer than any stroke of plain 9 pt text.
bool hasCompositionBox(const QImage &AShot, const QRect &AArea)
{
    constexpr int nEdgeWidth = 10, nEdgeHeight = 2, nMinGap = 8, nMaxGap = 24;
    const QRect area = AArea.intersected(AShot.rect());
    auto isEdge = [&AShot](int AX, int AY) {
        return inkIn(AShot, QRect(AX, AY, nEdgeWidth, nEdgeHeight)) == nEdgeWidth * nEdgeHeight;
    };
    for (int y = area.top(); y + nMinGap + nEdgeHeight <= area.bottom(); ++y)
        for (int x = area.left(); x + nEdgeWidth <= area.right(); ++x) {
            if (!isEdge(x, y))
                continue;
            for (int gap = nMinGap; gap <= nMaxGap && y + gap + nEdgeHeight <= area.bottom(); ++gap)
                if (isEdge(x, y + gap))
                    return true;
        }
    return false;
}

// A small window of the test's own that starts a copy drag of its text, as a text selection in
// another program would.
class TDragSource : public QLabel
{
public:
    explicit TDragSource(const QString &AText) : QLabel(AText)
    {
        setWindowTitle(QStringLiteral("drag source"));
        setAlignment(Qt::AlignCenter);
        resize(240, 120);
    }

protected:
    void mousePressEvent(QMouseEvent *AEvent) override { FPressPos = AEvent->pos(); }
    void mouseMoveEvent(QMouseEvent *AEvent) override
    {
        if (!(AEvent->buttons() & Qt::LeftButton) ||
            (AEvent->pos() - FPressPos).manhattanLength() <
                QGuiApplication::styleHints()->startDragDistance())
            return;
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setText(text());
        drag->setMimeData(mime);
        FAction = drag->exec(Qt::CopyAction);
        FisDragged = true;
    }

public:
    bool isDragged() const { return FisDragged; }
    // What the target did with the last drag: IgnoreAction when it refused it or none started.
    Qt::DropAction action() const { return FisDragged ? FAction : Qt::IgnoreAction; }

private:
    QPoint FPressPos;
    Qt::DropAction FAction = Qt::IgnoreAction;
    bool FisDragged = false;
};
} // namespace

class TestMemoInput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void hangulThroughInputMethod();
    void middleClickPaste();
    void drop();
    // Before the fields' test, which leaves the input method composing nothing for the next
    // program.
    void readOnlyTakesNoText();
    void hangulInCaptionAndDialogFields();

private:
    void startProgram(bool AisWithInputMethod);
    // Makes another program the owner of a selection ("primary" or "clipboard") holding AText.
    void offer(const QString &ASelection, const QString &AText);
    // Drags AText from a window of the test's own onto the memo's text, as a hand does; gives
    // what the memo did with it.
    Qt::DropAction dropText(const QString &AText);
    QString diskText() const;
    void verifySavedSoon(const QString &AText, const char *AHow);
    QRect textArea() const { return FMemo.adjusted(2, 17 + 1, -2, -2); } // below the title bar
    QPoint textPoint() const { return textArea().center(); }
    void clickInText(int AnButton) const;

    QProcessEnvironment FIbusEnvironment;
    QString FIbusDir;
    QString FIbusError;
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<QProcess> FProgram;
    std::vector<std::unique_ptr<QProcess>> FSelectionOwners;
    std::unique_ptr<TDragSource> FDragSource;
    QString FMemoWindow;
    QRect FMemo;
};

void TestMemoInput::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X test desktop");
    if (run("sh", {"-c", "command -v xdotool && command -v xclip && command -v import"})
            .count('\n') != 2)
        QSKIP("xdotool, xclip and imagemagick are needed (scripts/setup.sh installs them)");

    QProcess ibus;
    ibus.start(QStringLiteral("sh"), {QStringLiteral(PINARO_IBUS_SCRIPT), QStringLiteral("start")});
    if (!ibus.waitForFinished(30000) || ibus.exitCode() != 0) {
        FIbusError = QString::fromUtf8(ibus.readAllStandardError()).trimmed();
        if (FIbusError.isEmpty())
            FIbusError = QStringLiteral("scripts/ibus-session.sh start failed");
        return;
    }
    const QString out = QString::fromUtf8(ibus.readAllStandardOutput());
    for (const QString &line : out.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            FIbusEnvironment.insert(line.left(equals), line.mid(equals + 1));
    }
    FIbusDir = FIbusEnvironment.value("IBUS_SESSION_DIR");
    if (FIbusEnvironment.value("IBUS_ADDRESS_FILE").isEmpty())
        FIbusError = QStringLiteral("the ibus session printed no address file");
}

void TestMemoInput::cleanupTestCase()
{
    if (!FIbusDir.isEmpty())
        QProcess::execute(QStringLiteral("sh"),
                          {QStringLiteral(PINARO_IBUS_SCRIPT), QStringLiteral("stop"), FIbusDir});
}

void TestMemoInput::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    FProgram = std::make_unique<QProcess>();
    writeFile(FDir->filePath("nqmemo.xml"), kList);
}

void TestMemoInput::cleanup()
{
    FDragSource.reset();
    for (const auto &owner : FSelectionOwners) {
        owner->kill();
        owner->waitForFinished();
    }
    FSelectionOwners.clear();
    if (FProgram->state() != QProcess::NotRunning) {
        FProgram->terminate();
        if (!FProgram->waitForFinished(5000))
            FProgram->kill();
        FProgram->waitForFinished();
    }
    if (QTest::currentTestFailed()) {
        FDir->setAutoRemove(false);
        qWarning("data kept in %s", qPrintable(FDir->path()));
    }
}

void TestMemoInput::startProgram(bool AisWithInputMethod)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PINARO_DATA_DIR", FDir->path());
    env.insert("XDG_DATA_HOME", FDir->filePath("xdg-data")); // the trash, should a memo go
    env.remove("QT_IM_MODULE");
    if (AisWithInputMethod) {
        env.insert("QT_IM_MODULE", "ibus");
        env.insert("IBUS_ADDRESS_FILE", FIbusEnvironment.value("IBUS_ADDRESS_FILE"));
    }
    FProgram->setProcessEnvironment(env);
    FProgram->setProcessChannelMode(QProcess::ForwardedChannels);
    FProgram->start(PINARO_BINARY, {});
    QVERIFY(FProgram->waitForStarted());

    // The memo is the program's window of the stored size; its tray icon is the other one.
    const QString pid = QString::number(FProgram->processId());
    FMemoWindow.clear();
    QElapsedTimer clock;
    clock.start();
    while (FMemoWindow.isEmpty() && clock.elapsed() < 15000) {
        QTest::qWait(100);
        const QStringList windows =
            xdotool({"search", "--onlyvisible", "--pid", pid}).split('\n', Qt::SkipEmptyParts);
        for (const QString &window : windows) {
            const QRect geometry = windowGeometry(window);
            if (geometry.size() == kMemoGeometry.size()) {
                FMemoWindow = window;
                FMemo = geometry;
            }
        }
    }
    QVERIFY2(!FMemoWindow.isEmpty(), "the memo window did not appear");
    xdotool({"windowactivate", "--sync", FMemoWindow});
    QTest::qWait(300); // the input context follows the focus
}

void TestMemoInput::clickInText(int AnButton) const
{
    xdotool({"mousemove", QString::number(textPoint().x()), QString::number(textPoint().y()),
             "click", QString::number(AnButton)});
}

QString TestMemoInput::diskText() const
{
    const QString path = FDir->filePath(kContentFile);
    if (!QFileInfo::exists(path))
        return QStringLiteral("(no content file)");
    QTextDocument document;
    const TNQMemoFileResult result = TNQMemoDocumentFile::fcLoadFromFile(&document, path);
    if (!result)
        return QStringLiteral("(content file unreadable: %1)").arg(result.strError);
    return document.toPlainText();
}

// The text must reach the content file while the program keeps running and the memo stays
// shown: nothing but the change itself may cause the save.
void TestMemoInput::verifySavedSoon(const QString &AText, const char *AHow)
{
    QElapsedTimer clock;
    clock.start();
    QString onDisk = diskText();
    while (!onDisk.contains(AText) && clock.elapsed() < kSaveWait) {
        QTest::qWait(100);
        onDisk = diskText();
    }
    QVERIFY2(onDisk.contains(AText),
             qPrintable(QStringLiteral("text %1 is in the memo but not on disk %2 s later; the "
                                       "content file holds \"%3\"")
                            .arg(QString::fromUtf8(AHow))
                            .arg(kSaveWait / 1000)
                            .arg(onDisk)));
    QCOMPARE(FProgram->state(), QProcess::Running);
    QVERIFY(!xdotool({"search", "--onlyvisible", "--pid", QString::number(FProgram->processId())})
                 .split('\n')
                 .filter(FMemoWindow)
                 .isEmpty());
}

void TestMemoInput::hangulThroughInputMethod()
{
    if (!FIbusError.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no input method here: ") + FIbusError));
    startProgram(true);
    clickInText(1);
    QTRY_COMPARE(xdotool({"getactivewindow"}), FMemoWindow);

    const QString shotPath = FDir->filePath("shot.png");
    run("import", {"-window", "root", shotPath});
    const int inkBefore = inkIn(QImage(shotPath), textArea());

    // 2-beolsik keys for 안녕하세요. Each syllable is committed by the engine when the next one
    // starts, as input method events: no key press reaches the editor. 요 stays in composition.
    xdotool({"type", "--delay", "40", "dkssudgktpdy"});
    QTest::qWait(500);
    run("import", {"-window", "root", shotPath});
    const QImage shot(shotPath);
    QDir().mkpath(PINARO_SHOTS_DIR);
    shot.copy(FMemo.adjusted(-20, -20, 20, 20)).save(PINARO_SHOTS_DIR "/memo-input-hangul.png");
    QVERIFY2(inkIn(shot, textArea()) > inkBefore + 150, "no text appeared in the memo");
    QVERIFY2(hasCompositionBox(shot, textArea()),
             "no syllable in composition on screen: the input method did not compose");

    verifySavedSoon(QStringLiteral("안녕하세"), "composed by the input method");
    if (QTest::currentTestFailed()) {
        if (diskText().contains(QLatin1String("dkss")))
            qWarning("the keys arrived as Latin letters: the input method did not compose");
        return;
    }

    // A space ends the composition; the last syllable follows.
    xdotool({"type", "--delay", "40", " rmf"});
    verifySavedSoon(QStringLiteral("안녕하세요 "), "ending a composition");
}

void TestMemoInput::middleClickPaste()
{
    startProgram(false);
    const QString text = QStringLiteral("가운데 단추로 붙인 글 pasted");
    offer(QStringLiteral("primary"), text);

    clickInText(2);
    verifySavedSoon(text, "pasted with the middle button");
}

void TestMemoInput::offer(const QString &ASelection, const QString &AText)
{
    auto owner = std::make_unique<QProcess>();
    owner->start(QStringLiteral("xclip"), {"-quiet", "-i", "-selection", ASelection});
    QVERIFY(owner->waitForStarted());
    owner->write(AText.toUtf8());
    owner->closeWriteChannel();
    FSelectionOwners.push_back(std::move(owner));
    QTRY_COMPARE_WITH_TIMEOUT(run("xclip", {"-o", "-selection", ASelection}), AText, 5000);
}

void TestMemoInput::drop()
{
    startProgram(false);
    const QString text = QStringLiteral("끌어다 놓은 글 dropped");
    // A hand's drag can miss on a loaded machine (the pointer outruns the drag's start); that
    // is the test's hand, not the memo, so it tries again. A drop the memo took must be saved.
    Qt::DropAction action = Qt::IgnoreAction;
    for (int nTry = 0; nTry < 3 && action == Qt::IgnoreAction; ++nTry) {
        if (nTry > 0)
            qWarning("the drag was not taken; dragging again");
        action = dropText(text);
    }
    QCOMPARE(action, Qt::CopyAction);
    verifySavedSoon(text, "dropped");
}

Qt::DropAction TestMemoInput::dropText(const QString &AText)
{
    // The memo asks the source for the dropped text after the drop: the drag and its data stay
    // until the test ends.
    FDragSource = std::make_unique<TDragSource>(AText);
    TDragSource &source = *FDragSource;
    source.move(kMemoGeometry.right() + 150, kMemoGeometry.top());
    source.show();
    if (!QTest::qWaitForWindowExposed(&source))
        return Qt::IgnoreAction;
    QTest::qWait(200);
    const QPoint from = source.mapToGlobal(source.rect().center());
    const QPoint to = textPoint();

    // Pressed well inside the source and moved in many small steps, as a hand would.
    QStringList steps = {"mousemove",
                         QString::number(from.x()),
                         QString::number(from.y()),
                         "sleep",
                         "0.2",
                         "mousedown",
                         "1"};
    constexpr int nSteps = 60;
    for (int i = 1; i <= nSteps; ++i) {
        const QPoint p = from + (to - from) * i / nSteps;
        steps << "mousemove" << QString::number(p.x()) << QString::number(p.y()) << "sleep"
              << "0.02";
    }
    steps << "sleep"
          << "0.3"
          << "mouseup"
          << "1";
    QProcess hand;
    hand.start(QStringLiteral("xdotool"), steps);
    if (!hand.waitForStarted())
        return Qt::IgnoreAction;
    // The drag runs its own event loop inside this process while xdotool moves the pointer.
    QDeadlineTimer deadline(20000);
    while (hand.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    // Ended by the memo's answer to the drop, which may come after the release.
    QDeadlineTimer answer(5000);
    while (!source.isDragged() && !answer.hasExpired())
        QTest::qWait(20);
    source.hide();
    return source.action();
}

// A read-only memo takes text by no path: not from the input method, a paste by key or by the
// middle button, a drop, nor undo and redo of what was typed before.
void TestMemoInput::readOnlyTakesNoText()
{
    if (!FIbusError.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no input method here: ") + FIbusError));
    startProgram(true);
    clickInText(1);
    QTRY_COMPARE(xdotool({"getactivewindow"}), FMemoWindow);
    xdotool({"type", "--delay", "40", "dkssud "}); // 안녕, committed by the space
    const QString before = QStringLiteral("안녕 ");
    verifySavedSoon(before, "before read-only");
    xdotool({"key", "ctrl+alt+r"});
    QTRY_VERIFY_WITH_TIMEOUT(readAll(FDir->filePath("nqmemo.xml")).contains("ReadOnly=\"true\""),
                             kSaveWait);

    xdotool({"type", "--delay", "40", "gksrmf "}); // 한글 through the input method
    xdotool({"key", "--delay", "60", "ctrl+z", "ctrl+z", "ctrl+y", "ctrl+shift+z", "BackSpace"});
    offer(QStringLiteral("clipboard"), QStringLiteral("붙인 글"));
    xdotool({"key", "ctrl+v"});
    offer(QStringLiteral("primary"), QStringLiteral("가운데 글"));
    clickInText(2);
    dropText(QStringLiteral("놓은 글"));

    // Any change would be saved within 3 s.
    QTest::qWait(kSaveWait); // proving that nothing changes
    QCOMPARE(diskText(), before);
    QCOMPARE(FProgram->state(), QProcess::Running);
}

// The title field of the memo's menu and a dialog's text field take Hangul from the input method
// as the editor does; the caption's 30-character limit counts syllables, not key presses.
void TestMemoInput::hangulInCaptionAndDialogFields()
{
    if (!FIbusError.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no input method here: ") + FIbusError));
    startProgram(true);
    clickInText(1);
    QTRY_COMPARE(xdotool({"getactivewindow"}), FMemoWindow);
    xdotool({"type", "--delay", "40", "dkssudgktpdy "}); // 안녕하세요
    verifySavedSoon(QStringLiteral("안녕하세요 "), "before the fields are tried");

    // Opened near the memo's top, the tall menu fits below the pointer; its first entry is the
    // title field.
    const QPoint menuAt = textArea().topLeft() + QPoint(20, 8);
    xdotool({"mousemove", QString::number(menuAt.x()), QString::number(menuAt.y()), "click", "3"});
    QTest::qWait(500);
    xdotool({"mousemove", QString::number(menuAt.x() + 80), QString::number(menuAt.y() + 12),
             "click", "1"});
    QTest::qWait(300);
    xdotool({"key", "ctrl+a", "BackSpace"});
    // 31 syllables 가 from 62 keys; the last stays in composition until Enter.
    xdotool({"type", "--delay", "30", QStringLiteral("rk").repeated(31)});
    QTest::qWait(300);
    run("import", {"-window", "root", FDir->filePath("caption.png")});
    QImage(FDir->filePath("caption.png"))
        .copy(FMemo.adjusted(-20, -20, 300, 200))
        .save(PINARO_SHOTS_DIR "/memo-input-caption.png");
    xdotool({"key", "Return"});
    const QString expected = QStringLiteral("가").repeated(30) + QStringLiteral("...");
    QTRY_VERIFY_WITH_TIMEOUT(readAll(FDir->filePath("nqmemo.xml"))
                                 .contains(QStringLiteral("Caption=\"%1\"").arg(expected).toUtf8()),
                             kSaveWait);

    // The find dialog's text field: 안녕 typed through the input method finds the word, and a
    // letter typed into the memo then replaces the found text.
    xdotool({"windowactivate", "--sync", FMemoWindow});
    QTest::qWait(300);
    xdotool({"key", "ctrl+Home", "ctrl+f"});
    QTest::qWait(800);
    xdotool({"type", "--delay", "40", "dkssud"});
    QTest::qWait(300);
    run("import", {"-window", "root", FDir->filePath("find.png")});
    QImage(FDir->filePath("find.png")).save(PINARO_SHOTS_DIR "/memo-input-find.png");
    xdotool({"key", "Return"});
    QTest::qWait(500);
    xdotool({"key", "Escape"});
    xdotool({"windowactivate", "--sync", FMemoWindow});
    QTest::qWait(300);
    xdotool({"type", "--delay", "40", "X"});
    verifySavedSoon(QStringLiteral("X하세요 "), "after a search for Hangul typed in the dialog");
}

QTEST_MAIN(TestMemoInput)
#include "tst_memoinput.moc"
