/*
 * Turns a link's target text into a URL, grades how risky it is, and opens it with
 * QDesktopServices. pcOpen runs fcUrl and then fcRisk, and asks the user with fcQuestion's text
 * only for lkRunsProgram. Listed schemes count as safe. Local files are judged by their suffix,
 * their executable bit and their MIME type. Any other scheme is treated as one that may start a
 * program.
 */
#include "TNQLinkOpener.h"

#include "NQMessageBox.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {
// Matched against the lowercased scheme, so "HTTPS:" also counts.
const QStringList lstSafeSchemes = {QStringLiteral("http"), QStringLiteral("https"),
                                    QStringLiteral("mailto"), QStringLiteral("ftp")};
// Files the desktop would run rather than show, whatever their permission bits say.
const QStringList lstRunnableSuffixes = {
    QStringLiteral("desktop"),  QStringLiteral("sh"),   QStringLiteral("bash"),
    QStringLiteral("zsh"),      QStringLiteral("csh"),  QStringLiteral("ksh"),
    QStringLiteral("fish"),     QStringLiteral("py"),   QStringLiteral("pyw"),
    QStringLiteral("pl"),       QStringLiteral("rb"),   QStringLiteral("php"),
    QStringLiteral("js"),       QStringLiteral("jar"),  QStringLiteral("exe"),
    QStringLiteral("com"),      QStringLiteral("bat"),  QStringLiteral("cmd"),
    QStringLiteral("msi"),      QStringLiteral("vbs"),  QStringLiteral("ps1"),
    QStringLiteral("appimage"), QStringLiteral("run"),  QStringLiteral("bin"),
    QStringLiteral("deb"),      QStringLiteral("rpm"),  QStringLiteral("flatpakref"),
    QStringLiteral("flatpak"),  QStringLiteral("snap"), QStringLiteral("command"),
    QStringLiteral("so"),       QStringLiteral("elf"),  QStringLiteral("out")};
const QStringList lstRunnableMimeTypes = {QStringLiteral("application/x-executable"),
                                          QStringLiteral("application/x-sharedlib"),
                                          QStringLiteral("application/x-shellscript"),
                                          QStringLiteral("application/x-desktop"),
                                          QStringLiteral("application/x-ms-dos-executable"),
                                          QStringLiteral("application/x-msdownload"),
                                          QStringLiteral("application/x-perl"),
                                          QStringLiteral("text/x-python"),
                                          QStringLiteral("text/x-python3"),
                                          QStringLiteral("application/x-ruby"),
                                          QStringLiteral("application/x-java-archive"),
                                          QStringLiteral("application/x-sh")};

bool fcIsRunnableFile(const QString &APath)
{
    const QFileInfo info(APath);
    // A folder is judged before its suffix, so a folder named "tools.sh" is not treated as
    // runnable.
    if (info.isDir())
        return false; // a folder opens in the file manager
    // Only the part after the last dot counts and case is ignored: "Setup.EXE" and "notes.tar.sh"
    // both match.
    if (lstRunnableSuffixes.contains(info.suffix().toLower()))
        return true;
    // The permission bit is read only for a file that exists. A missing path falls through to the
    // MIME check, which can then go only by its name.
    if (info.exists() && info.isExecutable())
        return true;
    // inherits() also accepts types derived from the listed ones, so a subtype of a shell script
    // counts as well.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info);
    for (const QString &name : lstRunnableMimeTypes)
        if (mime.inherits(name))
            return true;
    return false;
}
} // namespace

QUrl TNQLinkOpener::fcUrl(const QString &ATarget)
{
    // Surrounding spaces are dropped. Blank text gives an empty URL, which fcRisk grades lkNone.
    const QString target = ATarget.trimmed();
    if (target.isEmpty())
        return {};
    const QUrl url(target, QUrl::TolerantMode);
    // "C:" or a bare host is no scheme of ours; a single letter before ":" is no scheme at all.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromUserInput(target);
}

TNQLinkOpener::TRisk TNQLinkOpener::fcRisk(const QUrl &AUrl)
{
    // pcOpen opens nothing for lkNone and asks no question.
    if (!AUrl.isValid() || AUrl.isEmpty())
        return lkNone;
    const QString scheme = AUrl.scheme().toLower();
    if (lstSafeSchemes.contains(scheme))
        return lkSafe;
    // The file scheme is not in the safe list, so every local file is judged here by its target.
    if (AUrl.isLocalFile())
        return fcIsRunnableFile(AUrl.toLocalFile()) ? lkRunsProgram : lkSafe;
    // Any scheme left over, such as a custom handler's, may start a program.
    return lkRunsProgram;
}

QString TNQLinkOpener::fcQuestion(const QUrl &AUrl)
{
    // RemovePassword keeps a password written in the URL out of the question.
    const QString target =
        AUrl.isLocalFile() ? AUrl.toLocalFile() : AUrl.toDisplayString(QUrl::RemovePassword);
    return QStringLiteral("이 링크는 프로그램을 실행할 수 있습니다.\n\n%1\n\n"
                          "믿을 수 있는 링크일 때만 여십시오. 여시겠습니까?")
        .arg(target);
}

bool TNQLinkOpener::pcOpen(const QString &ATarget, QWidget *AParent)
{
    const QUrl url = fcUrl(ATarget);
    switch (fcRisk(url)) {
    case lkNone:
        return false;
    case lkRunsProgram:
        // Any answer but Yes, including closing the box, cancels the open.
        if (NQMessageBox::MessageBoxNQ(fcQuestion(url), QStringLiteral("링크 열기"),
                                       NQMessageBox::MB_YESNO | NQMessageBox::MB_ICONWARNING,
                                       AParent) != NQMessageBox::IDYES)
            return false;
        break;
    case lkSafe:
        break;
    }
    // The result is openUrl's own: false when the desktop has no handler.
    return QDesktopServices::openUrl(url);
}
