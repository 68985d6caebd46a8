/*
 * Exercises the tray component against a mock shell. Each test drives a TNotifyIcon and compares
 * either the log of shell calls the fixture records or the fields of the records it received.
 * Properties set before the icon is shown travel in the add, later changes go as modifies, and
 * BeginUpdate/EndUpdate batches them into one modify. Refused calls are checked for their error
 * message and the state left behind, then retried. Text cutting, image lists, GUID parsing, timers
 * on a mock clock and minimising a window into the icon are tested separately.
 */
#include "ENotifyIconError.h"
#include "NotifyIconText.h"
#include "TCustomImageList.h"
#include "TMockTicks.h"
#include "TNotifyIcon.h"
#include "TNotifyIconFixture.h"

#include <QApplication>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>

using namespace NotifyIconCode;
using TScript = std::function<void(TNotifyIcon &)>;
// Registers the script type with Qt's metatype system so data functions can put lambdas into a
// QTest column and test functions can QFETCH them.
Q_DECLARE_METATYPE(TScript)

namespace {

// Builds a 16 by 16 icon of one solid colour, so a test can tell which icon the component holds by
// reading a single pixel, as tstImages does.
QIcon fcIcon(Qt::GlobalColor AColor)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(AColor);
    return QIcon(pixmap);
}

} // namespace

// The tray component's icon, tooltip and balloon: what it asks of the shell and when, what it
// does when the shell refuses, how texts are cut to the record's fields, and its other
// properties. Its clicks and menus are tested in tst_notifyiconclicks.
class TestNotifyIcon : public TNotifyIconFixture
{
    Q_OBJECT
private slots:
    void tstShellCalls_data();
    void tstShellCalls();
    void tstRecordFields_data();
    void tstRecordFields();
    void tstRefusedCalls_data();
    void tstRefusedCalls();
    void tstDestroyDeletesIcon();

    void tstCutToField_data();
    void tstCutToField();
    void tstTextsCutInRecord_data();
    void tstTextsCutInRecord();

    void tstImages();
    void tstGuidText();
    void tstTimer();
    void tstMinimizeTo();
};

// ---- shell calls -----------------------------------------------------------------------------

void TestNotifyIcon::tstShellCalls_data()
{
    // Each row gives the shell version passed to the fixture, a script run on a fresh icon, and
    // the expected text of every shell call it caused.
    QTest::addColumn<quint32>("version");
    QTest::addColumn<TScript>("script");
    QTest::addColumn<QString>("calls");

    QTest::newRow("title before Visible goes with the add") << cV6 << TScript([](TNotifyIcon &I) {
        I.SetTitle("a");
        I.SetIcon(fcIcon(Qt::red));
        I.SetVisible(true);
    }) << "add(MIT) ver";
    QTest::newRow("no icon, no title")
        << cV6 << TScript([](TNotifyIcon &I) { I.SetVisible(true); }) << "add(M) ver";
    QTest::newRow("title after Visible modifies") << cV6 << TScript([](TNotifyIcon &I) {
        I.SetVisible(true);
        I.SetTitle("a");
        // Setting the same title a second time sends nothing, so only one mod(T) appears.
        I.SetTitle("a");
    }) << "add(M) ver mod(T)";
    QTest::newRow("Visible twice adds once, off deletes once")
        << cV6 << TScript([](TNotifyIcon &I) {
               I.SetVisible(true);
               I.SetVisible(true);
               I.SetVisible(false);
               I.SetVisible(false);
           })
        << "add(M) ver del";
    // Title, hidden state and icon are set inside the batch, the title twice, yet EndUpdate sends
    // one modify with I, T and S; the balloon title alone adds no N.
    QTest::newRow("batch sends the union once") << cV6 << TScript([](TNotifyIcon &I) {
        I.SetVisible(true);
        I.BeginUpdate();
        I.SetTitle("x");
        I.SetHidden(true);
        I.SetIcon(fcIcon(Qt::blue));
        I.InfoBalloon()->SetTitle("only stored");
        I.SetTitle("y");
        I.EndUpdate();
    }) << "add(M) ver mod(ITS)";
    // The inner EndUpdate sends nothing; the title waits for the outer EndUpdate, which sends it
    // together with the hidden state set between the two ends.
    QTest::newRow("nested batch sends at the outer end") << cV6 << TScript([](TNotifyIcon &I) {
        I.SetVisible(true);
        I.BeginUpdate();
        I.BeginUpdate();
        I.SetTitle("x");
        I.EndUpdate();
        I.SetHidden(true);
        I.EndUpdate();
    }) << "add(M) ver mod(TS)";
    QTest::newRow("empty batch sends nothing") << cV6 << TScript([](TNotifyIcon &I) {
        I.SetVisible(true);
        I.BeginUpdate();
        I.EndUpdate();
    }) << "add(M) ver";
    // SetVisible inside a batch puts the add off until EndUpdate, so the add carries title, state,
    // balloon text and GUID at once, followed by the version call.
    QTest::newRow("batch before Visible: the add carries all")
        << cV6 << TScript([](TNotifyIcon &I) {
               I.BeginUpdate();
               I.SetTitle("x");
               I.SetHidden(true);
               I.InfoBalloon()->SetText("hello");
               I.SetGUID("{6B29FC40-CA47-1067-B31D-00DD010662DA}");
               I.SetVisible(true);
               I.EndUpdate();
           })
        << "add(MTSNG) ver";
    // With a version-4 shell no version call is made and state, balloon and GUID never reach the
    // shell, neither in the add nor afterwards; only the title change is modified.
    QTest::newRow("shell 4: no state, balloon, GUID or version")
        << cV4 << TScript([](TNotifyIcon &I) {
               I.SetTitle("x");
               I.SetHidden(true);
               I.InfoBalloon()->SetText("hello");
               I.SetGUID("{6B29FC40-CA47-1067-B31D-00DD010662DA}");
               I.SetVisible(true);
               I.SetHidden(false);
               I.InfoBalloon()->SetText("again");
               I.SetTitle("y");
           })
        << "add(MT) mod(T)";
    // Neither the GUID set before the add nor a different one set afterwards is sent to a
    // version-5 shell.
    QTest::newRow("shell 5: no GUID") << cV5 << TScript([](TNotifyIcon &I) {
        I.SetGUID("{6B29FC40-CA47-1067-B31D-00DD010662DA}");
        I.SetVisible(true);
        I.SetGUID("{6B29FC40-CA47-1067-B31D-00DD010662DB}");
    }) << "add(M) ver";
    // Balloon title, icon, sound and timeout are only stored; the first SetText sends them as one
    // mod(N), and the same text again sends nothing.
    QTest::newRow("balloon title waits, text shows") << cV6 << TScript([](TNotifyIcon &I) {
        I.SetVisible(true);
        I.InfoBalloon()->SetTitle("t");
        I.InfoBalloon()->SetIcon(biWarning);
        I.InfoBalloon()->SetSound(false);
        I.InfoBalloon()->SetTimeout(15);
        I.InfoBalloon()->SetText("x");
        I.InfoBalloon()->SetText("x");
    }) << "add(M) ver mod(N)";
    // SetTo and assigning another balloon through SetInfoBalloon each send their own balloon
    // modify.
    QTest::newRow("SetTo and Assign show the balloon") << cV6 << TScript([](TNotifyIcon &I) {
        I.SetVisible(true);
        I.InfoBalloon()->SetTo("x", "t", biInfo);
        TInfoBalloon other(nullptr);
        other.SetText("y");
        I.SetInfoBalloon(other);
    }) << "add(M) ver mod(N) mod(N)";
    // Shared cannot be switched on before the icon is installed: it reads false and the add
    // carries no S.
    QTest::newRow("Shared while not installed has no effect") << cV6 << TScript([](TNotifyIcon &I) {
        I.SetShared(true);
        QVERIFY(!I.Shared());
        I.SetVisible(true);
    }) << "add(M) ver";
    // Sharing sends only the state; unsharing sends the state and the icon again, giving mod(IS).
    QTest::newRow("unsharing sends the icon again") << cV6 << TScript([](TNotifyIcon &I) {
        I.SetIcon(fcIcon(Qt::red));
        I.SetVisible(true);
        I.SetShared(true);
        I.SetShared(false);
    }) << "add(MI) ver mod(S) mod(IS)";
    // Repeating SetHidden(true) changes nothing; the hidden state goes with the add as S, and
    // clearing it afterwards sends mod(S).
    QTest::newRow("hidden before Visible goes with the add") << cV6 << TScript([](TNotifyIcon &I) {
        I.SetHidden(true);
        I.SetHidden(true);
        I.SetVisible(true);
        I.SetHidden(false);
    }) << "add(MS) ver mod(S)";
    // The first SetFocus, made before the icon is installed, sends nothing; the second sends
    // focus.
    QTest::newRow("SetFocus only while installed") << cV6 << TScript([](TNotifyIcon &I) {
        I.SetFocus();
        I.SetVisible(true);
        I.SetFocus();
    }) << "add(M) ver focus";
    // The list is parented to the icon. Index 1 chosen before the add makes the add carry I;
    // choosing index 0 and replacing the image at the current index each send mod(I), while index
    // 5, past the two entries, sends nothing.
    QTest::newRow("image list: index, contents, direct icon") << cV6 << TScript([](TNotifyIcon &I) {
        auto *images = new TCustomImageList(&I);
        images->Add(fcIcon(Qt::red));
        images->Add(fcIcon(Qt::green));
        I.SetImages(images);
        I.SetImageIndex(1);
        I.SetVisible(true);
        I.SetImageIndex(0);
        images->Replace(0, fcIcon(Qt::blue));
        I.SetImageIndex(5); // out of range: keeps the image
    }) << "add(MI) ver mod(I) mod(I)";
}

// Runs one row's script on a fresh fixture for that row's version, so no calls from other rows are
// in the log.
void TestNotifyIcon::tstShellCalls()
{
    QFETCH(quint32, version);
    QFETCH(TScript, script);
    QFETCH(QString, calls);
    TFixture f(version);
    script(*f.fIcon);
    QCOMPARE(f.fShell->fcCallText(), calls);
}

void TestNotifyIcon::tstRecordFields_data()
{
    QTest::addColumn<quint32>("version");
    QTest::addColumn<quint32>("size");
    QTest::newRow("4.x") << cV4 << 88u;
    QTest::newRow("5.0") << cV5 << 488u;
    QTest::newRow("6.0") << cV6 << 504u;
}

// Everything is set before SetVisible so the first recorded call, the add, carries every field,
// and the last is the delete from SetVisible(false).
void TestNotifyIcon::tstRecordFields()
{
    QFETCH(quint32, version);
    QFETCH(quint32, size);
    TFixture f(version);
    TNotifyIcon &I = *f.fIcon;
    I.SetTitle("툴팁");
    I.SetHidden(true);
    I.InfoBalloon()->SetTitle("제목");
    I.InfoBalloon()->SetIcon(biWarning);
    I.InfoBalloon()->SetSound(false);
    I.InfoBalloon()->SetTimeout(15);
    I.InfoBalloon()->SetText("본문");
    I.SetVisible(true);
    I.SetVisible(false);

    const auto &calls = f.fShell->Calls();
    const TNotifyIconData &add = calls.first().fData;
    // The record size depends on the shell version as given by the data rows; the delete below
    // must carry the same size.
    QCOMPARE(add.cbSize, size);
    QCOMPARE(add.uID, 0u);
    QCOMPARE(add.uCallbackMessage, 1024u);
    QCOMPARE(add.szTip, QString("툴팁"));
    // State, balloon fields and the version call are checked only from shell 5 on, since shell 4
    // sends none of them.
    if (version >= cV5) {
        QCOMPARE(add.dwState, TNotifyIconState(nisHidden));
        QCOMPARE(add.dwStateMask, TNotifyIconState(nisHidden));
        QCOMPARE(add.szInfo, QString("본문"));
        QCOMPARE(add.szInfoTitle, QString("제목"));
        // The balloon timeout of 15 set above arrives multiplied by a thousand, as 15000.
        QCOMPARE(add.uTimeoutOrVersion, 15000u);
        // The flags combine the balloon icon with NIIF_NOSOUND because SetSound(false) was called.
        QCOMPARE(add.dwInfoFlags, quint32(biWarning) | NIIF_NOSOUND);
        // The call right after the add sets the version, carried in the shared timeout-or-version
        // field.
        QCOMPARE(calls.at(1).fAction, NIM_SETVERSION);
        QCOMPARE(calls.at(1).fData.uTimeoutOrVersion, 3u);
    }
    QCOMPARE(calls.last().fAction, NIM_DELETE);
    QCOMPARE(calls.last().fData.cbSize, size);
}

void TestNotifyIcon::tstRefusedCalls_data()
{
    // Each row names the action the mock refuses, the script, the expected error message, the
    // calls logged, whether the icon ends up installed, and the calls made when the script runs
    // again after the action is allowed.
    QTest::addColumn<int>("refused");
    QTest::addColumn<TScript>("script");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("calls");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("retried");

    const TScript show = [](TNotifyIcon &I) { I.SetVisible(true); };
    // A refused add leaves the icon uninstalled, so the retry makes the full add and version call.
    QTest::newRow("add") << int(NIM_ADD) << show << "Failed to add notify icon"
                         << "add(M)" << false << "add(M) ver";
    // The icon is taken away again so that the screen agrees with Installed.
    QTest::newRow("set version") << int(NIM_SETVERSION) << show
                                 << "Failed to set version of notify icon"
                                 << "add(M) ver del" << false << "add(M) ver";
    QTest::newRow("modify") << int(NIM_MODIFY) << TScript([](TNotifyIcon &I) {
        I.SetVisible(true);
        I.SetTitle("x");
    }) << "Failed to modify notify icon"
                            << "add(M) ver mod(T)" << true
                            << ""; // the title was stored, so the same one is not sent again
    // A refused delete leaves the icon installed and visible; on the retry SetVisible(true) adds
    // nothing, so only del is sent.
    QTest::newRow("delete") << int(NIM_DELETE) << TScript([](TNotifyIcon &I) {
        I.SetVisible(true);
        I.SetVisible(false);
    }) << "Failed to delete notify icon"
                            << "add(M) ver del" << true << "del";
    // A refused focus call leaves the icon installed, and the retry sends focus again.
    QTest::newRow("focus") << int(NIM_SETFOCUS) << TScript([](TNotifyIcon &I) {
        I.SetVisible(true);
        I.SetFocus();
    }) << "Failed to set focus to notify icon"
                           << "add(M) ver focus" << true << "focus";
}

// Runs the script against a shell that refuses one action, catches the ENotifyIconError it raises,
// then checks the message, the call log and the installed state.
void TestNotifyIcon::tstRefusedCalls()
{
    QFETCH(int, refused);
    QFETCH(TScript, script);
    QFETCH(QString, message);
    QFETCH(QString, calls);
    QFETCH(bool, installed);
    QFETCH(QString, retried);
    TFixture f;
    f.fShell->Refuse(TNotifyIconAction(refused));
    QString caught;
    try {
        script(*f.fIcon);
    } catch (const ENotifyIconError &AError) {
        caught = AError.Message();
    }
    QCOMPARE(caught, message);
    QCOMPARE(f.fShell->fcCallText(), calls);
    QCOMPARE(f.fIcon->Installed(), installed);
    // Visible follows Installed after a refusal, so it is false whenever the add did not stick.
    QCOMPARE(f.fIcon->Visible(), installed);

    // Once the shell accepts again, the same request goes through.
    f.fShell->Allow(TNotifyIconAction(refused));
    // The log is cleared so the comparison below sees only the calls of the second run.
    f.fShell->ClearCalls();
    script(*f.fIcon);
    QCOMPARE(f.fShell->fcCallText(), retried);
}

void TestNotifyIcon::tstDestroyDeletesIcon()
{
    TFixture f;
    // The list lives outside the fixture so it still holds the recorded calls after the icon is
    // destroyed.
    auto shell = std::make_unique<QStringList>();
    f.fIcon->SetVisible(true);
    f.fShell->RecordCallsOnDestroy(shell.get());
    // Resetting the pointer destroys the icon, whose delete call must appear in the recorded log.
    f.fIcon.reset();
    QCOMPARE(*shell, QStringList{"add(M) ver del"});

    // A refused delete on the way out is swallowed.
    TFixture g;
    g.fIcon->SetVisible(true);
    g.fShell->Refuse(NIM_DELETE);
    // This half passes only if destroying the icon lets no exception out.
    g.fIcon.reset();
}

// ---- texts -----------------------------------------------------------------------------------

void TestNotifyIcon::tstCutToField_data()
{
    // Each row gives a text, the field size in UTF-16 units, and the longest prefix fcCutToField
    // must keep without splitting a character from its second unit or its marks.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("expected");

    const QString a126(126, 'a');
    // A character outside the basic plane, taking two UTF-16 units.
    const QString smile = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("short stays") << QString("메모") << 127 << QString("메모");
    QTest::newRow("exactly full stays") << QString(127, 'a') << 127 << QString(127, 'a');
    QTest::newRow("plain cut") << QString(200, 'a') << 127 << QString(127, 'a');
    QTest::newRow("Hangul cut by units")
        << QString(200, QChar(0xBA54)) << 127 << QString(127, QChar(0xBA54));
    // 126 letters plus the pair make 128 units, one over the limit; cutting at 127 would split the
    // pair, so both units go and 126 letters remain.
    QTest::newRow("surrogate pair across the cut is dropped whole")
        << a126 + smile + "b" << 127 << a126;
    // 125 letters plus the pair make exactly 127 units, so the pair stays and only b is cut.
    QTest::newRow("surrogate pair just inside is kept")
        << QString(125, 'a') + smile + "b" << 127 << QString(125, 'a') + smile;
    // The 127th unit is e, but its combining accent would fall past the limit, so e is dropped
    // with it.
    QTest::newRow("combining mark keeps its letter")
        << a126 + QString::fromUtf16(u"e\u0301x") << 127 << a126;
    // Three jamo after 125 letters make 128 units; keeping the first two would split one syllable,
    // so all three go.
    QTest::newRow("decomposed Hangul syllable is not split")
        << QString(125, 'a') + QString::fromUtf16(u"\u1112\u1161\u11AB") << 127
        << QString(125, 'a');
    // A two-unit character never fits into one unit, leaving an empty string.
    QTest::newRow("nothing fits") << smile << 1 << QString();
}

void TestNotifyIcon::tstCutToField()
{
    QFETCH(QString, text);
    QFETCH(int, max);
    QFETCH(QString, expected);
    QCOMPARE(fcCutToField(text, max), expected);
}

// The tip field holds 127 units on shell 6 and 63 on shell 4.
void TestNotifyIcon::tstTextsCutInRecord_data()
{
    QTest::addColumn<quint32>("version");
    QTest::addColumn<int>("tip");
    QTest::newRow("shell 6: tip 127") << cV6 << 127;
    QTest::newRow("shell 4: tip 63") << cV4 << 63;
}

void TestNotifyIcon::tstTextsCutInRecord()
{
    QFETCH(quint32, version);
    QFETCH(int, tip);
    const QString smile = QString::fromUcs4(U"\U0001F600");
    TFixture f(version);
    TNotifyIcon &I = *f.fIcon;
    I.SetTitle(QString(200, QChar(0xBA54)));
    // 62 letters then a two-unit character; only the letters reach the record's balloon title.
    I.InfoBalloon()->SetTitle(QString(62, 'T') + smile);
    // 254 letters, then a two-unit character and more text; only the 254 letters reach the record.
    I.InfoBalloon()->SetText(QString(254, 'x') + smile + "tail");
    I.SetVisible(true);
    const TNotifyIconData &add = f.fShell->Calls().first().fData;
    QCOMPARE(add.szTip, QString(tip, QChar(0xBA54)));
    QCOMPARE(I.Title().size(), 200); // the property keeps the whole text
    if (version >= cV5) {
        QCOMPARE(add.szInfoTitle, QString(62, 'T'));
        QCOMPARE(add.szInfo, QString(254, 'x'));
    }
}

// ---- other properties ------------------------------------------------------------------------

void TestNotifyIcon::tstImages()
{
    TFixture f;
    TNotifyIcon &I = *f.fIcon;
    // The list is not parented to the icon, so destroying it at the end checks that the component
    // forgets it.
    auto images = std::make_unique<TCustomImageList>();
    images->Add(fcIcon(Qt::red));
    images->Add(fcIcon(Qt::green));
    // The index can be chosen before any list exists; the icon stays null until one is set.
    I.SetImageIndex(1);
    QVERIFY(I.Icon().isNull()); // no list yet
    I.SetImages(images.get());
    QCOMPARE(I.Icon().pixmap(16).toImage().pixelColor(0, 0), QColor(Qt::green));
    QCOMPARE(I.ImageIndex(), 1);

    // Replacing the entry at the current index changes the icon without another SetImageIndex.
    images->Replace(1, fcIcon(Qt::blue));
    QCOMPARE(I.Icon().pixmap(16).toImage().pixelColor(0, 0), QColor(Qt::blue));

    I.SetIcon(fcIcon(Qt::yellow)); // a direct icon leaves the list
    QCOMPARE(I.ImageIndex(), -1);
    images->Replace(1, fcIcon(Qt::red));
    QCOMPARE(I.Icon().pixmap(16).toImage().pixelColor(0, 0), QColor(Qt::yellow));

    images.reset();
    QCOMPARE(I.Images(), nullptr);
}

// GUID text is stored in upper case whatever case it was given in; text that is not a GUID throws
// std::invalid_argument and leaves the stored value unchanged.
void TestNotifyIcon::tstGuidText()
{
    TFixture f;
    QCOMPARE(f.fIcon->GUID(), QString());
    f.fIcon->SetGUID("{6b29fc40-ca47-1067-b31d-00dd010662da}");
    QCOMPARE(f.fIcon->GUID(), QString("{6B29FC40-CA47-1067-B31D-00DD010662DA}"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, f.fIcon->SetGUID("not a guid"));
    QCOMPARE(f.fIcon->GUID(), QString("{6B29FC40-CA47-1067-B31D-00DD010662DA}"));
}

void TestNotifyIcon::tstTimer()
{
    {
        // On the real clock a started timer ticks by itself.
        TFixture f;
        QSignalSpy ticks(f.fIcon.get(), &TNotifyIcon::OnTimer);
        // Timer(id, period) starts or restarts a repeating timer under that id, and a negative
        // period stops it; each tick raises OnTimer with the id as its second argument.
        f.fIcon->Timer(7, 10);
        QVERIFY(ticks.wait(5000));
        QCOMPARE(ticks.first().at(1).value<quint32>(), 7u);
    }
    // From here the mock clock is in use, so time moves only through advance and the counts below
    // are exact.
    TMockTicks clock;
    TFixture f;
    QSignalSpy ticks(f.fIcon.get(), &TNotifyIcon::OnTimer);
    f.fIcon->Timer(7, 10);
    f.fIcon->Timer(8, 25);
    // At 9 units nothing has fired; at 10 timer 7 fires once.
    clock.advance(9);
    QCOMPARE(ticks.count(), 0);
    clock.advance(1);
    QCOMPARE(ticks.count(), 1);
    QCOMPARE(ticks.first().at(1).value<quint32>(), 7u);
    // It repeats, as the shell's timers do, each at its own period.
    clock.advance(20);
    // Advancing to 30 fires timer 7 at 20 and 30 and timer 8 at 25: four ticks in all, one of them
    // timer 8's.
    QCOMPARE(ticks.count(), 4);
    const auto ofTimer8 = [](const QList<QVariant> &ATick) {
        return ATick.at(1).value<quint32>() == 8u;
    };
    QCOMPARE(std::count_if(ticks.begin(), ticks.end(), ofTimer8), 1);
    // Restarting begins the period anew; stopping ends it.
    f.fIcon->Timer(8, 25);
    f.fIcon->Timer(7, -1);
    clock.advance(24);
    QCOMPARE(ticks.count(), 4);
    clock.advance(1);
    QCOMPARE(ticks.count(), 5);
    QCOMPARE(ticks.last().at(1).value<quint32>(), 8u);
}

// With MinimizeTo on, minimising a window hides it, installs the icon titled with the
// application's display name and raises OnMinimizeTo; a left click restores the window and removes
// the icon.
void TestNotifyIcon::tstMinimizeTo()
{
    QApplication::setApplicationDisplayName("피나로");
    TFixture f;
    TNotifyIcon &I = *f.fIcon;
    QSignalSpy minimized(&I, &TNotifyIcon::OnMinimizeTo);
    QWidget window;
    window.show();
    I.SetMinimizeTo(true);

    window.setWindowState(Qt::WindowMinimized);
    // QTRY_COMPARE runs the event loop until the signal has arrived, as the hiding does not happen
    // inside setWindowState.
    QTRY_COMPARE(minimized.count(), 1);
    QVERIFY(!window.isVisible());
    QVERIFY(I.Installed());
    QCOMPARE(I.Title(), QString("피나로"));

    // A click on the icon brings the window back and takes the icon away.
    f.fShell->Send(WM_LBUTTONDOWN);
    f.fShell->Send(WM_LBUTTONUP);
    QVERIFY(window.isVisible());
    QVERIFY(!window.isMinimized());
    QVERIFY(!I.Installed());
    // The add carries the title taken from the display name, and the click's delete follows the
    // version call.
    QCOMPARE(f.fShell->fcCallText(), QString("add(MT) ver del"));

    // Switched off, minimising leaves the window alone.
    I.SetMinimizeTo(false);
    window.setWindowState(Qt::WindowMinimized);
    // Hiding into the icon would be queued by now; let anything queued run.
    QCoreApplication::processEvents();
    QCOMPARE(minimized.count(), 1);
    QVERIFY(window.isVisible());
}

QTEST_MAIN(TestNotifyIcon)
#include "tst_notifyicon.moc"
