// The installed program: what `cmake --install` puts where, and that copy started in the test
// desktop (tray icon, a memo made with the hotkey and saved in the per-user data folder).
// With PINARO_INSTALLED_PREFIX set (e.g. /usr after installing the Debian package) the copy
// under that prefix is tested instead of a fresh install into a temporary prefix.
#include "NQTestFiles.h"
#include "TNQImageList.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>

namespace {
using NQTestFiles::readAll;

// The eight square sizes at which the theme's PNG icons must exist. For example, 22 means
// share/icons/hicolor/22x22/apps/pinaro.png, an image of 22 by 22 pixels.
constexpr int kPngSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Waits up to ten seconds and returns only standard output, trimmed. If the tool is missing or
// does not finish, the result is empty or partial, and callers read that as "no windows".
QString xdotool(const QStringList &AArgs)
{
    QProcess p;
    p.start("xdotool", AArgs);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// key=value lines of a desktop entry's main group.
QMap<QString, QString> desktopEntry(const QString &APath)
{
    // Only the first '=' splits a line, so a value may itself contain '='. A later key overwrites
    // an earlier one. Lines are cut only at '\n', so a file with CRLF endings would leave a '\r'
    // at the end of each value.
    QMap<QString, QString> values;
    for (const QByteArray &line : readAll(APath).split('\n')) {
        // A line that starts with '=' (eq == 0) or has no '=' at all, such as a group header, is
        // skipped.
        const int eq = line.indexOf('=');
        if (eq > 0 && !line.startsWith('#'))
            values.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return values;
}

// The process's embedded tray icon: a small mapped window of it that another client (the tray
// host) has taken in. Memo windows are larger, and tooltips are never reparented. 0 when none.
xcb_window_t embeddedTrayIcon(qint64 APid)
{
    // Each call opens and closes its own connection to the display named in the environment, so
    // QTRY can poll this function with no shared state.
    xcb_connection_t *conn = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    // 11 is the byte length of the atom name. If the reply is null, atom 0 is used below, no pid
    // can be read, and every parent counts as another client's.
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, 11, "_NET_WM_PID"), nullptr);
    xcb_window_t found = 0;
    // Each window xdotool lists for the pid is checked. A later match overwrites an earlier one,
    // so with several candidates the last one listed is returned.
    for (const QString &id :
         xdotool({"search", "--pid", QString::number(APid)}).split('\n', Qt::SkipEmptyParts)) {
        const xcb_window_t w = id.toUInt();
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(conn, xcb_query_tree(conn, w), nullptr);
        xcb_get_geometry_reply_t *geo =
            xcb_get_geometry_reply(conn, xcb_get_geometry(conn, w), nullptr);
        xcb_get_window_attributes_reply_t *attrs =
            xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, w), nullptr);
        // A window is a candidate only if it has been reparented away from the root, is at most 64
        // pixels wide and is viewable. For example, a 22-pixel icon inside the host's socket
        // passes, but a 300-pixel memo window does not.
        if (tree && geo && attrs && tree->parent != root && geo->width <= 64 &&
            attrs->map_state == XCB_MAP_STATE_VIEWABLE) {
            // The parent belongs to another process: the tray host, not a frame of ours.
            xcb_get_property_reply_t *pid = xcb_get_property_reply(
                conn,
                xcb_get_property(conn, 0, tree->parent, atom ? atom->atom : 0, XCB_ATOM_CARDINAL, 0,
                                 1),
                nullptr);
            // The parent is ours only if it holds exactly four bytes of _NET_WM_PID equal to APid.
            // A parent without that property counts as foreign, so its child is taken as the icon.
            const bool isOurs =
                pid && xcb_get_property_value_length(pid) == 4 &&
                *static_cast<uint32_t *>(xcb_get_property_value(pid)) == uint32_t(APid);
            if (!isOurs)
                found = w;
            std::free(pid);
        }
        // xcb replies are allocated with malloc and must be freed here. free on a null reply does
        // nothing, so failed requests need no separate check.
        std::free(tree);
        std::free(geo);
        std::free(attrs);
    }
    std::free(atom);
    xcb_disconnect(conn);
    return found;
}

// Counts Memo elements anywhere below the root. It returns -1 when the contents do not parse, so
// QTRY_COMPARE keeps polling until the program has written a readable list.
int memoCount(const QString &AListPath)
{
    QDomDocument doc;
    if (!doc.setContent(readAll(AListPath)))
        return -1;
    return doc.documentElement().elementsByTagName("Memo").size();
}
} // namespace

// Every slot works against FPrefix, which initTestCase sets once. The slots that run the program
// give it a fresh temporary home, so memos and autostart entries never carry over between slots or
// reach the real user's folders.
class TestInstalled : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void filesInTheirPlaces_data();
    void filesInTheirPlaces();
    void iconsAreTheProgramsIcon();
    void desktopEntry();
    void metainfo();
    void runsAndKeepsMemosPerUser();
    void autostartStartsTheInstalledProgram();

private:
    void startInstalled(QProcess &AProgram, const QTemporaryDir &AHome);
    QString prefixed(const QString &APath) const { return FPrefix + QLatin1Char('/') + APath; }

    // Owns the temporary install prefix and deletes it with the test object. It stays unused when
    // an installed prefix is given.
    QTemporaryDir FTemp;
    QString FPrefix;
};

void TestInstalled::initTestCase()
{
    FPrefix = qEnvironmentVariable("PINARO_INSTALLED_PREFIX");
    // A given prefix is tested exactly as it is installed: no install runs and this slot writes
    // nothing there.
    if (!FPrefix.isEmpty())
        return;
    FPrefix = FTemp.filePath("prefix");
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    // Merged channels put cmake's error output into the failure message below. A failure in
    // initTestCase stops the whole test case, because every other slot needs the installed files.
    install.start(PINARO_CMAKE, {"--install", PINARO_BUILD_DIR, "--prefix", FPrefix});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());
}

void TestInstalled::filesInTheirPlaces_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path :
         {"bin/pinaro", "share/applications/kr.pinaro.pinaro.desktop",
          "share/metainfo/kr.pinaro.pinaro.metainfo.xml",
          "share/icons/hicolor/scalable/apps/pinaro.svg", "share/doc/pinaro/README.md",
          "share/doc/pinaro/copyright", "share/doc/pinaro/changelog.gz",
          "share/man/man1/pinaro.1.gz", "share/man/ko/man1/pinaro.1.gz"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestInstalled::filesInTheirPlaces()
{
    QFETCH(QString, path);
    // The full path goes into the failure message, so a missing file is named directly.
    QVERIFY2(QFileInfo(prefixed(path)).isFile(), qPrintable(prefixed(path)));
    if (path == QLatin1String("bin/pinaro"))
        QVERIFY(QFileInfo(prefixed(path)).isExecutable());
    // The README must be installed unchanged, byte for byte, from the source tree.
    if (path.endsWith(QLatin1String("README.md")))
        QCOMPARE(readAll(prefixed(path)), readAll(PINARO_SOURCE_DIR "/README.md"));
}

// The theme's pictures are the tray and window icon itself, at every size.
void TestInstalled::iconsAreTheProgramsIcon()
{
    for (int size : kPngSizes) {
        const QString path =
            prefixed(QStringLiteral("share/icons/hicolor/%1x%1/apps/pinaro.png").arg(size));
        QImage installed(path);
        QVERIFY2(!installed.isNull(), qPrintable(path));
        QCOMPARE(installed.size(), QSize(size, size));
        // The loaded file is converted to ARGB32_Premultiplied first, so the PNG's own stored
        // pixel format does not affect the comparison.
        QCOMPARE(installed.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 TNQImageList::AppIconImage(size));
    }
    QDomDocument svg;
    QVERIFY(svg.setContent(readAll(prefixed("share/icons/hicolor/scalable/apps/pinaro.svg"))));
    QCOMPARE(svg.documentElement().tagName(), QStringLiteral("svg"));
    // The scalable icon must be drawn on a 16-unit grid with at least three path elements.
    QCOMPARE(svg.documentElement().attribute("viewBox"), QStringLiteral("0 0 16 16"));
    QVERIFY(svg.documentElement().elementsByTagName("path").size() >= 3);
}

void TestInstalled::desktopEntry()
{
    const QMap<QString, QString> e =
        ::desktopEntry(prefixed("share/applications/kr.pinaro.pinaro.desktop"));
    QCOMPARE(e.value("Type"), QStringLiteral("Application"));
    QCOMPARE(e.value("Name"), QStringLiteral("Pinaro"));
    QCOMPARE(e.value("Exec"), QStringLiteral("pinaro"));
    QCOMPARE(e.value("Icon"), QStringLiteral("pinaro"));
    QVERIFY(e.value("Categories").split(';').contains(QStringLiteral("Utility")));
    // Accepts only the precomposed Hangul syllable block, U+AC00 to U+D7A3. A localized name
    // written only in Latin letters, or only in separate jamo, fails.
    const auto isHangul = [](const QString &AText) {
        return std::any_of(AText.begin(), AText.end(),
                           [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
    };
    QVERIFY(isHangul(e.value("Name[ko]")));
    QVERIFY(isHangul(e.value("Comment[ko]")));
    QVERIFY(!e.value("Comment").isEmpty());
}

void TestInstalled::metainfo()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(readAll(prefixed("share/metainfo/kr.pinaro.pinaro.metainfo.xml"))));
    const QDomElement c = doc.documentElement();
    QCOMPARE(c.attribute("type"), QStringLiteral("desktop-application"));
    QCOMPARE(c.firstChildElement("id").text(), QStringLiteral("kr.pinaro.pinaro"));
    QCOMPARE(c.firstChildElement("launchable").text(), QStringLiteral("kr.pinaro.pinaro.desktop"));
    QCOMPARE(c.firstChildElement("provides").firstChildElement("binary").text(),
             QStringLiteral("pinaro"));
    QVERIFY(!c.firstChildElement("metadata_license").text().isEmpty());
}

// Drops PINARO_DATA_DIR so the program chooses its own per-user folder, and points HOME and the
// three XDG folders into AHome. A QVERIFY failure here returns only from this helper, so callers
// must check currentTestFailed themselves.
void TestInstalled::startInstalled(QProcess &AProgram, const QTemporaryDir &AHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("PINARO_DATA_DIR");
    env.insert("HOME", AHome.path());
    env.insert("XDG_DATA_HOME", AHome.filePath("data"));
    env.insert("XDG_CONFIG_HOME", AHome.filePath("config"));
    env.insert("XDG_CACHE_HOME", AHome.filePath("cache"));
    AProgram.setProcessEnvironment(env);
    AProgram.setProcessChannelMode(QProcess::ForwardedChannels);
    AProgram.start(prefixed("bin/pinaro"), {});
    QVERIFY(AProgram.waitForStarted());
    // Startup counts as finished only when a tray host has embedded the icon, which can take up to
    // 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(embeddedTrayIcon(AProgram.processId()) != 0, 15000);
}

void TestInstalled::runsAndKeepsMemosPerUser()
{
    QTemporaryDir home;
    QProcess program;
    startInstalled(program, home);
    if (QTest::currentTestFailed())
        return;
    // The expected per-user place: the Pinaro folder under the temporary XDG_DATA_HOME.
    const QString list = home.filePath("data/Pinaro/nqmemo.xml");

    xdotool({"key", "ctrl+alt+shift+n"});
    // The hotkey creates the memo and the list is written at once. memoCount stays -1 until the
    // file parses, then becomes 1.
    QTRY_COMPARE_WITH_TIMEOUT(memoCount(list), 1, 10000);
    xdotool({"sleep", "0.3", "type", "--delay", "20", "installed"});
    // Gives the typed text time to reach the memo before the signal is sent.
    QTest::qWait(300);
    ::kill(pid_t(program.processId()), SIGTERM); // the orderly shutdown saves the text
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);

    QCOMPARE(memoCount(list), 1);
    const QStringList contents = QDir(home.filePath("data/Pinaro")).entryList({"*.dat"});
    QCOMPARE(contents.size(), 1);
    // Nine UTF-16 code units are 18 bytes in the machine's byte order, with the terminating zero
    // left out. The match therefore needs the content file to hold the text in that same encoding.
    const QByteArray typed(reinterpret_cast<const char *>(u"installed"), 18); // UTF-16 in the file
    QVERIFY(readAll(home.filePath("data/Pinaro/") + contents.first()).contains(typed));
    // Never beside the program, even where the folder could be written (a temporary prefix,
    // or /usr/bin for root).
    QVERIFY(!QFileInfo::exists(prefixed("bin/nqmemo.xml")));
    // No content file may appear in the program's folder either.
    QVERIFY(QDir(prefixed("bin")).entryList({"*.dat"}).isEmpty());
}

// "윈도우 시작시 자동실행" chosen in the installed copy's tray menu writes an entry that starts
// that copy by its real path.
void TestInstalled::autostartStartsTheInstalledProgram()
{
    QTemporaryDir home;
    QProcess program;
    startInstalled(program, home);
    if (QTest::currentTestFailed())
        return;
    // The icon's X window id as a decimal string, in the form xdotool expects.
    const QString icon = QString::number(embeddedTrayIcon(program.processId()));
    // A right click at (4, 4) inside the icon opens the tray menu. The wait lets the menu appear
    // before the keys are sent.
    xdotool({"mousemove", "--window", icon, "4", "4", "click", "3"});
    QTest::qWait(500);
    // From the bottom of the menu: exit, About, then the autostart entry.
    xdotool({"key", "--delay", "100", "Up", "Up", "Up", "Return"});
    // The entry is expected under the temporary XDG_CONFIG_HOME, not in the real user's
    // configuration.
    const QString entry = home.filePath("config/autostart/Pinaro.desktop");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(entry), 5000);
    const QString exec = ::desktopEntry(entry).value("Exec");
    // The canonical path resolves symbolic links. For example, a prefix of /tmp/a/prefix must give
    // the Exec line "/tmp/a/prefix/bin/pinaro Tray".
    QCOMPARE(exec, QFileInfo(prefixed("bin/pinaro")).canonicalFilePath() + QStringLiteral(" Tray"));
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

QTEST_MAIN(TestInstalled)
#include "tst_installed.moc"
