#include "ENotifyIconError.h"
#include "NQDebugManager.h"
#include "NQMessageBox.h"
#include "NQSessionPlatform.h"
#include "TNQModalGuard.h"
#include "TNQShutdownSignals.h"
#include "TNQSingleInstance.h"
#include "NQVersionBlock.h"
#include "TNQImageList.h"
#include "TNotifyIcon.h"
#include "TSystemTrayIconBackend.h"
#include "TfrmAbout.h"
#include "TfrmMain.h"
#include "TNQPlayerEngine.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <utility>
#include <ctime>

NQ_DEFINE_VERSION_BLOCK(PINARO_VERSION_MAJOR, PINARO_VERSION_MINOR, PINARO_VERSION_PATCH,
                        PINARO_VERSION_TWEAK);

namespace {
// Fonts the stored memos name, mapped onto families a Linux desktop has.
void substituteFonts()
{
    const QStringList sans = {QStringLiteral("NanumGothic"), QStringLiteral("DejaVu Sans")};
    for (const char *name : {"굴림", "Gulim", "Tahoma", "MS Sans Serif", "MS Shell Dlg 2",
                             "맑은 고딕", "Malgun Gothic", "돋움", "Dotum"})
        QFont::insertSubstitutions(QString::fromUtf8(name), sans);
    const QStringList serif = {QStringLiteral("NanumMyeongjo"), QStringLiteral("DejaVu Serif")};
    for (const char *name : {"Times New Roman", "바탕", "Batang", "궁서", "Gungsuh"})
        QFont::insertSubstitutions(QString::fromUtf8(name), serif);
}

void loadKoreanTranslations(QApplication &AApp)
{
    auto *qt = new QTranslator(&AApp);
    if (qt->load(QLocale(QLocale::Korean), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        AApp.installTranslator(qt);
}
// When the X server goes away (the session ends without a signal), Qt says so and ends the
// process with exit(). Saving inside exit() would run after static data is gone, so save
// when Qt reports the broken connection, while everything is still alive.
TfrmMain *g_frmMain = nullptr;
QtMessageHandler g_previousMessageHandler = nullptr;

void saveWhenDisplayLost(QtMsgType AType, const QMessageLogContext &AContext,
                         const QString &AMessage)
{
    if (g_frmMain && AMessage.startsWith(QLatin1String("The X11 connection broke"))) {
        TfrmMain *frmMain = std::exchange(g_frmMain, nullptr);
        // No display is left to show a message on.
        NQMessageBox::setHook(
            [](const QString &, const QString &, unsigned) { return NQMessageBox::IDOK; });
        frmMain->pcSaveAll();
    }
    if (g_previousMessageHandler)
        g_previousMessageHandler(AType, AContext, AMessage);
}

// For the start-up benchmark: prints the monotonic clock once the tray icon is on screen.
void reportWhenTrayIconShown(TfrmMain &AMain)
{
    if (qEnvironmentVariableIsEmpty("PINARO_BENCH_STARTUP"))
        return;
    auto *poll = new QTimer(&AMain);
    QObject::connect(poll, &QTimer::timeout, &AMain, [&AMain, poll] {
        auto *tray = dynamic_cast<TSystemTrayIconBackend *>(AMain.NotifyIcon()->Backend());
        if (!tray || tray->fcIconGeometry().width() <= 0)
            return;
        poll->stop();
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("tray-shown %lld\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
    });
    poll->start(1);
}
} // namespace

int main(int argc, char *argv[])
{
    // The command line is not read: autostart passes " Tray", which means nothing.
    if (!NQSessionPlatform::pcPrepare())
        return 1; // no X display (also none through XWayland); the reason is on stderr
    TNQSingleInstance instance(QStringLiteral("pinaro"));
    if (!instance.TryAcquire())
        return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pinaro"));
    // No display name: it would be appended to every window title, and the window manager
    // must show each dialog's own caption.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(TNQImageList::AppIcon());
    TNQModalGuard modalGuard;
    pcInstallDebugMessageHandler(); // failed assertions go to the debug viewer
    substituteFonts();
    loadKoreanTranslations(app);

    auto engine = std::make_unique<TNQPlayerEngine>(); // the one player for alarm sounds
    auto frmMain = std::make_unique<TfrmMain>();
    // exit(), not quit(): quit() would first close every memo window, recording them hidden.
    const auto endLoop = [] { QCoreApplication::exit(0); };
    QObject::connect(frmMain.get(), &TfrmMain::exitRequested, &app, endLoop);
    frmMain->FormCreate();
    QObject::connect(frmMain.get(), &TfrmMain::aboutRequested, frmMain.get(),
                     [&] { TfrmAbout::pcShowAbout(frmMain->LabelCaption()); });
    g_frmMain = frmMain.get();
    g_previousMessageHandler = qInstallMessageHandler(saveWhenDisplayLost);

    try {
        frmMain->NotifyIcon()->SetVisible(true);
    } catch (const ENotifyIconError &) {
        // No tray host yet: the icon appears as soon as one starts.
    }

    reportWhenTrayIconShown(*frmMain);

    // Being told to end (kill, logout) runs the same orderly shutdown as the exit command.
    TNQShutdownSignals signals_;
    QObject::connect(&signals_, &TNQShutdownSignals::shutdownRequested, &app, endLoop);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, frmMain.get(),
                     [&](QSessionManager &) { frmMain->pcSaveAll(); });

    const int result = app.exec();
    engine.reset();
    g_frmMain = nullptr;
    frmMain.reset(); // FormDestroy: list written, windows closed and saved
    return result;
}
