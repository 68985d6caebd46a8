// Quick print through a real print queue: a private CUPS daemon of this test (its own
// configuration, spool and socket in a temporary folder) with one queue on Debian's cups-pdf
// printer, made the default. cups-pdf writes each job as a PDF into ~/PDF of the user who
// printed; the test reads it back and removes it.
#include "NQMessageBox.h"
#include "TrvActionsResource.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QTextEdit>

#include <pwd.h>
#include <unistd.h>

namespace {
const QString strCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString strBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString strPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString strQueue = QStringLiteral("PinaroTestPDF");

QString fcRoot()
{
    return QDir::tempPath() +
           QStringLiteral("/pinaro-printqueue-%1").arg(QCoreApplication::applicationPid());
}

QString fcPdfFolder()
{
    // cups-pdf writes to the home folder of the user's password entry.
    const passwd *pw = getpwuid(getuid());
    return (pw ? QString::fromLocal8Bit(pw->pw_dir) : QDir::homePath()) + QStringLiteral("/PDF");
}

bool fcWrite(const QString &APath, const QString &AText)
{
    QFile f(APath);
    return f.open(QIODevice::WriteOnly) && f.write(AText.toUtf8()) == AText.toUtf8().size();
}

QString run(const QString &AProgram, const QStringList &AArgs, int *AnExit = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(AProgram, AArgs);
    p.waitForFinished(30000);
    if (AnExit)
        *AnExit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}
} // namespace

class TestPrintQueue : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        // Set before anything asks the print system, which remembers its server.
        qputenv("CUPS_SERVER", (fcRoot() + QStringLiteral("/cups.sock")).toLocal8Bit());
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void quickPrintGoesToTheDefaultQueue();

private:
    QProcess FCupsd;
    QStringList FMadeFiles;
    bool FisPdfFolderMade = false;
};

void TestPrintQueue::initTestCase()
{
    // Why a queue cannot run here, in so many words.
    if (!QFile::exists(strCupsd) || !QFile::exists(strBackend) || !QFile::exists(strPpd))
        QSKIP("CUPS or cups-pdf is not installed (scripts/setup.sh installs cups-daemon, "
              "cups-client and printer-driver-cups-pdf)");
    if (geteuid() != 0)
        QSKIP("cups-pdf's backend runs only from a CUPS daemon started as root "
              "(it is installed readable by root alone)");
    const QString root = fcRoot();
    QDir(root).removeRecursively();
    for (const char *sub : {"etc", "spool", "tmp", "cache", "state", "log"})
        QVERIFY(QDir().mkpath(root + '/' + sub));
    // The daemon's filters run as the lp user: they must reach the spool and temp folders.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther);
    QVERIFY(run("chmod", {"1777", root + "/tmp"}).isEmpty());
    QVERIFY(fcWrite(root + "/etc/cupsd.conf",
                    QStringLiteral("Listen %1/cups.sock\nLogLevel info\nWebInterface No\n"
                                   "Browsing Off\nDefaultAuthType None\n"
                                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                   "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                   "  </Limit>\n</Policy>\n")
                        .arg(root)));
    QVERIFY(fcWrite(root + "/etc/cups-files.conf",
                    QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                   "CacheDir %1/cache\nStateDir %1/state\n"
                                   "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                   "PageLog %1/log/page_log\nServerBin /usr/lib/cups\n"
                                   "DataDir /usr/share/cups\nSystemGroup root\n")
                        .arg(root)));
    FCupsd.setProcessChannelMode(QProcess::ForwardedChannels);
    FCupsd.start(strCupsd,
                 {"-f", "-c", root + "/etc/cupsd.conf", "-s", root + "/etc/cups-files.conf"});
    QVERIFY(FCupsd.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(root + "/cups.sock"), 10000);
    int nExit = 0;
    const QString added =
        run("lpadmin", {"-p", strQueue, "-E", "-v", "cups-pdf:/", "-P", strPpd}, &nExit);
    QVERIFY2(nExit == 0, qPrintable(added));
    run("lpadmin", {"-d", strQueue}, &nExit);
    QCOMPARE(nExit, 0);
    const QString def = run("lpstat", {"-d"});
    QVERIFY2(def.contains(strQueue), qPrintable(def));
    FisPdfFolderMade = !QFileInfo::exists(fcPdfFolder());
}

void TestPrintQueue::cleanupTestCase()
{
    if (FCupsd.state() != QProcess::NotRunning) {
        FCupsd.terminate();
        if (!FCupsd.waitForFinished(10000))
            FCupsd.kill();
    }
    for (const QString &path : std::as_const(FMadeFiles))
        QFile::remove(path);
    if (FisPdfFolderMade)
        QDir().rmdir(fcPdfFolder()); // only if empty
    QDir(fcRoot()).removeRecursively();
}

// Quick print sends the memo to the default queue without a dialog: the job comes out of
// cups-pdf as a PDF with the memo's two lines inside the 20 mm margins.
void TestPrintQueue::quickPrintGoesToTheDefaultQueue()
{
    QStringList messages;
    NQMessageBox::setHook([&messages](const QString &AText, const QString &, unsigned) {
        messages << AText;
        return NQMessageBox::IDOK;
    });
    TrvActionsResource AR;
    QTextEdit editor;
    const QString strTitle =
        QStringLiteral("pinaroqueue%1").arg(QCoreApplication::applicationPid());
    editor.setWindowTitle(strTitle);
    editor.setPlainText(QStringLiteral("QueueWord 빠른 인쇄\nsecond line"));
    AR.SetControl(&editor);
    const QStringList before = QDir(fcPdfFolder()).entryList({"*.pdf"}, QDir::Files);
    AR.rvActionQuickPrint1->trigger();
    NQMessageBox::setHook(nullptr);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));

    QString made;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QString &name : QDir(fcPdfFolder()).entryList({"*.pdf"}, QDir::Files))
                if (!before.contains(name) && name.contains(strTitle))
                    made = fcPdfFolder() + '/' + name;
            return !made.isEmpty();
        }(),
        60000);
    FMadeFiles << made;
    // cups-pdf writes the file while ghostscript runs: wait until it is whole.
    QTRY_VERIFY_WITH_TIMEOUT(run("pdfinfo", {made}).contains("Pages:"), 30000);
    const QString info = run("pdfinfo", {made});
    QVERIFY2(info.contains(strTitle), qPrintable(info)); // the job carries the memo's name
    // The queue's driver goes through PostScript, which loses the text's Unicode names, so the
    // page is looked at as a picture: ink where the memo's text is, starting at the margins.
    run("pdftoppm",
        {"-r", "72", "-f", "1", "-l", "1", "-singlefile", "-png", made, fcRoot() + "/page"});
    const QImage page = QImage(fcRoot() + "/page.png").convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.isNull());
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    const double dMargin = 20 * 72 / 25.4;
    QVERIFY2(qAbs(ink.left() - dMargin) < 2 && ink.top() >= dMargin - 1 &&
                 ink.top() < dMargin + 8 && ink.height() < 40 && ink.width() > 60,
             qPrintable(QStringLiteral("ink %1,%2 %3x%4")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.width())
                            .arg(ink.height())));
}

QTEST_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
