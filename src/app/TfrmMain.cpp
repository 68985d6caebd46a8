#include "TfrmMain.h"

#include "TNQGlobalHotkey.h"
#include "NQMessageBox.h"
#include "NQPaths.h"
#include "NQProcess.h"
#include "NQStringUtil.h"
#include "NQSystem.h"
#include "NQTrash.h"
#include "NQWindowHints.h"
#include "NQXmlUtil.h"
#include "NQSafeFile.h"
#include "TMemoContentFile.h"
#include "TNotifyIcon.h"
#include "TNQPlayerEngine.h"
#include "TTBXNQCustomItem.h"
#include "TfrmMemo.h"
#include "TNQRichEdit.h"
#include "TNQMenuPlacement.h"
#include "TrvActionsResource.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTimer>
#include <QLabel>
#include <QWidgetAction>

namespace {
// Positions of the seven entries of a memo's submenu.
constexpr int kItemTrans = 0;
constexpr int kItemUp = 2;
constexpr int kItemDown = 3;
constexpr int kItemVisible = 5;
constexpr int kItemDelete = 6;

const QString kCaptionNewMemo = QStringLiteral("새메모");

QString attr(const char *AName)
{
    return QString::fromLatin1(AName);
}

QDomElement copyWithoutChildren(const QDomElement &ASource)
{
    QDomElement copy = ASource.cloneNode(false).toElement();
    return copy;
}
} // namespace

TfrmMain::TfrmMain(QObject *AParent) : QObject(AParent)
{
    FtmrRetrySave = new QTimer(this);
    FtmrRetrySave->setSingleShot(true);
    FtmrRetrySave->setInterval(kRetrySaveInterval);
    connect(FtmrRetrySave, &QTimer::timeout, this, &TfrmMain::pcSaveXML);
    FtmrCheckAlarm = new QTimer(this);
    FtmrCheckAlarm->setTimerType(Qt::PreciseTimer); // a coarse timer may be seconds late
    FtmrCheckAlarm->setSingleShot(true);
    connect(FtmrCheckAlarm, &QTimer::timeout, this, &TfrmMain::tmrCheckAlarmTimer);
    // Before any memo window: every memo binds its menu to these commands.
    rvAR = new TrvActionsResource(this);
    pcSetShortCut();
    pcCreateObject();
    CreateMenu();
    CreateNotifyIcon();
}

void TfrmMain::pcSetShortCut()
{
    rvAR->pcSetShortCut();
}

TfrmMain::~TfrmMain()
{
    FormDestroy();
}

// ---------------------------------------------------------------- start-up and shutdown

void TfrmMain::FormCreate()
{
    FHotkey = new TNQGlobalHotkey(this);
    FHotkey->Register(kHotKeyId, kHotKeyModifiers, kHotKeyKey); // a taken key is no error
    connect(FHotkey, &TNQGlobalHotkey::activated, this, &TfrmMain::WMHotKey);
    qApp->installEventFilter(this); // the session's quit request, see eventFilter
    FisStarting = true;
    pcLoadXML();
    FisStarting = false;
    // Each memo shown at start-up would take the focus in turn and the last one keep it; only
    // that one is given it, so the desktop does not activate every memo in passing.
    if (FfrmStartFocus)
        FfrmStartFocus->FocusEditor();
    FfrmStartFocus = nullptr;
    // Minutes before the program started are not looked at: the first poll is the next one.
    const QDateTime now = NQDateTime::currentDateTime();
    FdtAlarmChecked = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
    pcAdjustAlarmTimer();
    SetMinimumSizeMemory();
    const QString version = fcGetFileVersion(QCoreApplication::applicationFilePath());
    if (auto *label = qobject_cast<QLabel *>(FlblWinMemo->defaultWidget()))
        label->setText(QStringLiteral("Pinaro ") + version);
    FlblWinMemo->setText(QStringLiteral("Pinaro ") + version);
}

void TfrmMain::FormDestroy()
{
    if (FisDestroyed)
        return;
    FisDestroyed = true;
    if (FHotkey)
        FHotkey->Unregister(kHotKeyId);
    pcSaveXML();
    // From here the windows' own saves must not record them as hidden: exactly the memos
    // open now reappear at the next start.
    FisShuttingDown = true;
    pcFreeMemoList();
    // Windows that closed themselves may still wait for their deferred deletion; they are
    // ours, and they need us while they go.
    for (const QPointer<TfrmMemo> &window : std::as_const(FWindows))
        std::unique_ptr<TfrmMemo> owned(window.data());
    FWindows.clear();
}

void TfrmMain::pcCreateObject()
{
    FStore = std::make_unique<TMemoListStore>(NQPaths::dataFile(TMemoListStore::kFileName));
}

void TfrmMain::WMHotKey(int AId)
{
    if (AId == kHotKeyId)
        pcNewMemo();
}

bool TfrmMain::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // When the session ends, Qt asks the application to quit, and quitting closes every
    // window: each memo would take its close as the user's "hide" and no memo would come back
    // at the next login. End the way the exit command does instead, memos recorded as shown.
    if (AWatched == qApp && AEvent->type() == QEvent::Quit && !FisDestroyed) {
        pcSaveAll();
        emit exitRequested();
        AEvent->accept();
        return true;
    }
    return QObject::eventFilter(AWatched, AEvent);
}

// ---------------------------------------------------------------- alarms

void TfrmMain::tmrCheckAlarmTimer()
{
    pcAdjustAlarmTimer();
    pcCheckAlarm();
}

void TfrmMain::pcAdjustAlarmTimer()
{
    // Aimed just past the start of the next minute; one wake-up a minute and no more.
    const QTime now = NQDateTime::currentDateTime().time();
    const int intoMinute = now.second() * 1000 + now.msec();
    FtmrCheckAlarm->start(60000 - intoMinute + 20);
}

void TfrmMain::pcCheckAlarm()
{
    const QDateTime clock = NQDateTime::currentDateTime();
    const QDateTime now(clock.date(), QTime(clock.time().hour(), clock.time().minute()));
    // Every minute since the last poll is looked at, so a late tick (a suspend, a clock set
    // forward, a busy machine) skips nothing; each due memo still rings once.
    if (FdtAlarmChecked.isValid() && now == FdtAlarmChecked)
        return; // this minute was looked at already
    // After the clock went back, only the current minute is looked at.
    QDateTime from = FdtAlarmChecked.isValid() && FdtAlarmChecked < now
                         ? FdtAlarmChecked.addSecs(60)
                         : now;
    from = std::max(from, now.addDays(-kAlarmCatchUpDays));
    FdtAlarmChecked = now;
    FisPolling = true;
    FisSoundFailed = false;
    for (int i = 0; i < MemoCount(); ++i) {
        TMemoFormInfo *mfi = Memo(i);
        const TAlarm &alarm = mfi->mi->Alarm;
        if (alarm.nMode <= 0)
            continue;
        bool isDue = false;
        for (QDateTime minute = from; minute <= now && !isDue; minute = minute.addSecs(60))
            isDue = NQAlarmCheck::fcIsDue(alarm, minute);
        if (!isDue)
            continue;
        if (!mfi->frmMemo)
            pcShowMemo(true, mfi->mi->tbxCaption, false);
        if (mfi->frmMemo)
            mfi->frmMemo->ActionAlarm();
    }
    FisPolling = false;
    if (FisSoundFailed) // several alarms of one minute: one message
        pcShowSoundError();
}

void TfrmMain::pcShowSoundError()
{
    if (FisSoundErrorShown)
        return; // one box at a time, however many alarms ring meanwhile
    FisSoundErrorShown = true;
    MessageBoxNQ(QStringLiteral("알림소리 파일을 재생 할 수 없습니다."),
                 QStringLiteral("알람 재생 에러"),
                 NQMessageBox::MB_OK | NQMessageBox::MB_TOPMOST | NQMessageBox::MB_ICONERROR);
    FisSoundErrorShown = false;
}

void TfrmMain::pcPlayAlarmSound(const TAlarm &AAlarm)
{
    // A cleared "소리 사용" box means a silent alarm; a missing file is silent too.
    if (!AAlarm.isEnableSound || AAlarm.strSoundFile.isEmpty() ||
        !QFileInfo(AAlarm.strSoundFile).isFile())
        return;
    TNQPlayerEngine *engine = PlayerEngine();
    if (!engine)
        return;
    if (engine->IsBuilding()) {
        // An open still under way would only queue this one and answer "fine" at once; wait
        // for it, so that a file that cannot be played is reported.
        const TAlarm alarm = AAlarm;
        QTimer::singleShot(50, this, [this, alarm] { pcPlayAlarmSound(alarm); });
        return;
    }
    if (engine->OpenAndPlayMediaFile(AAlarm.strSoundFile) == 0)
        return;
    if (FisPolling)
        FisSoundFailed = true;
    else
        pcShowSoundError();
}

void TfrmMain::pcStopAlarmSound()
{
    if (TNQPlayerEngine *engine = PlayerEngine())
        engine->MediaStop();
}

void TfrmMain::pcSaveAll()
{
    for (const auto &mfi : FMemos)
        if (mfi->frmMemo)
            mfi->frmMemo->Save();
    pcSaveXML();
}

void TfrmMain::SetMinimumSizeMemory()
{
    // While start-up shows the stored memos, one trim at its end does the work of all.
    if (FisStarting)
        return;
    NQProcess::trimWorkingSet();
}

QString TfrmMain::LabelCaption() const
{
    auto *label = qobject_cast<QLabel *>(FlblWinMemo->defaultWidget());
    return label ? label->text() : QString();
}

// ---------------------------------------------------------------- store

void TfrmMain::pcSaveXML()
{
    pcSaveMemoList();
    QString error;
    if (FStore->Save(error)) {
        FisSaveErrorShown = !FFailingMemos.isEmpty();
        FtmrRetrySave->stop();
        return;
    }
    // A full disk or a lost permission may come back: try again by itself, not only at the
    // next change.
    if (!FisDestroyed && FStore->IsWritable())
        FtmrRetrySave->start();
    if (FisSaveErrorShown)
        return;
    FisSaveErrorShown = true; // once per failure streak, not at every keystroke save
    MessageBoxNQ(QStringLiteral("메모 목록을 저장하지 못했습니다.\n"
                                "디스크 공간과 폴더의 쓰기 권한을 확인해 주세요.\n"
                                "이전 파일은 그대로 남아 있으며, 다음 저장 때 다시 시도합니다.\n\n"
                                "파일: %1\n원인: %2")
                     .arg(FStore->Path(), error),
                 QStringLiteral("저장 오류"), NQMessageBox::MB_OK | NQMessageBox::MB_ICONERROR);
}

void TfrmMain::pcContentSaveFailed(const void *AMemo, const QString &AMessage)
{
    FFailingMemos.insert(AMemo);
    if (FisSaveErrorShown)
        return;
    FisSaveErrorShown = true;
    MessageBoxNQ(AMessage + QStringLiteral("\n디스크 공간과 폴더의 쓰기 권한을 확인해 주세요. 이전 "
                                         "파일은 그대로 남아 있으며, 메모는 공간이 생기는 대로 "
                                         "저절로 저장됩니다."),
                 QStringLiteral("저장 오류"), NQMessageBox::MB_OK | NQMessageBox::MB_ICONERROR);
}

void TfrmMain::pcContentSaved(const void *AMemo)
{
    FFailingMemos.remove(AMemo);
}

void TfrmMain::pcSaveMemoList()
{
    for (const auto &mfi : FMemos) {
        QDomElement memo = mfi->mi->XMLMemo;
        NQXmlUtil::pcSetAttribute(memo, "Caption", mfi->mi->tbxCaption->title());
        if (!FisShuttingDown)
            NQXmlUtil::pcSetAttribute(memo, "Visible", fcBoolToStr(!mfi->frmMemo.isNull()));
        NQXmlUtil::pcSetAttribute(memo, "Trans", fcBoolToStr(MemoItem(mfi.get(), kItemTrans)->isChecked()));
    }
}

TNQValueList &TfrmMain::fcGetAttribute(const QDomElement &AxmlNode,
                                       TNQValueList &AlstAttribute_ref)
{
    const QDomNamedNodeMap attrs = AxmlNode.attributes();
    for (int i = 0; i < attrs.count(); ++i) {
        const QDomAttr a = attrs.item(i).toAttr();
        AlstAttribute_ref.Add(a.name(), a.value());
    }
    return AlstAttribute_ref;
}

void TfrmMain::pcSaveAlarm(const TAlarm &Aalarm_ref, QDomElement AxmlNode)
{
    QDomElement info = AxmlNode.firstChildElement(attr("AlarmInfo"));
    if (info.isNull())
        info = AxmlNode.appendChild(XMLDoc().createElement(attr("AlarmInfo"))).toElement();
    NQXmlUtil::pcSetAttribute(info, "AlarmMode", Aalarm_ref.nMode);
    NQXmlUtil::pcSetAttribute(info, "AlarmDateTime", NQAlarmText::fcDateTimeToStr(Aalarm_ref.dt));
    NQXmlUtil::pcSetAttribute(info, "AlarmDisplayType", Aalarm_ref.nDisplayType);
    NQXmlUtil::pcSetAttribute(info, "SoundEnable", fcBoolToStr(Aalarm_ref.isEnableSound));
    NQXmlUtil::pcSetAttribute(info, "SoundFile", Aalarm_ref.strSoundFile);
    pcSaveXML();
}

void TfrmMain::pcLoadAlarm(TAlarm &Aalarm_ref, const QDomElement &AxmlNode)
{
    const QDomElement info = AxmlNode.firstChildElement(attr("AlarmInfo"));
    if (info.isNull())
        return;
    TNQValueList values;
    fcGetAttribute(info, values);
    Aalarm_ref.nMode = values.Integer(attr("AlarmMode"), 0);
    if (!NQAlarmText::fcStrToDateTime(values.Values(attr("AlarmDateTime")), Aalarm_ref.dt))
        Aalarm_ref.nMode = 0;
    Aalarm_ref.isEnableSound = values.Boolean(attr("SoundEnable"));
    Aalarm_ref.nDisplayType = values.Integer(attr("AlarmDisplayType"), 1);
    Aalarm_ref.strSoundFile = values.Values(attr("SoundFile"));
}

void TfrmMain::pcSetDefaultMemo(QDomElement AxmlMemo, const QString &AstrFileName)
{
    QDomElement list = xmlMemoList();
    if (list.isNull())
        return;
    QDomElement def = xmlDefaultNode();
    if (def.isNull()) {
        def = list.appendChild(XMLDoc().createElement(attr("DefaultMemo"))).toElement();
        FStore->SetDefaultMemo(def);
    }
    const QDomElement oldInfo = def.firstChildElement(attr("FormInfo"));
    if (!oldInfo.isNull())
        def.removeChild(oldInfo);
    const QDomElement source = AxmlMemo.firstChildElement(attr("FormInfo"));
    if (!source.isNull()) {
        QDomElement copy = copyWithoutChildren(source);
        NQXmlUtil::pcSetAttribute(copy, "FileName", AstrFileName);
        def.appendChild(copy);
    }
    pcSaveXML();
}

bool TfrmMain::fcGetAutoHide()
{
    const QDomElement list = xmlMemoList();
    if (list.isNull())
        return false;
    TNQValueList values;
    return fcGetAttribute(list, values).Boolean(attr("AutoHide"));
}

void TfrmMain::pcSetAutoHide(bool AisAutoHide)
{
    QDomElement list = xmlMemoList();
    if (!list.isNull())
        NQXmlUtil::pcSetAttribute(list, "AutoHide", fcBoolToStr(AisAutoHide));
    pcSaveXML();
}

int TfrmMain::MessageBoxNQ(const QString &AText, const QString &ACaption, unsigned AFlags)
{
    return NQMessageBox::MessageBoxNQ(AText, ACaption, AFlags);
}

// ---------------------------------------------------------------- registry

void TfrmMain::pcLoadXML()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString message;
    FStore->Load(message);
    QApplication::restoreOverrideCursor();
    if (!message.isEmpty())
        MessageBoxNQ(message, QStringLiteral("메모 목록 오류"),
                     NQMessageBox::MB_OK | NQMessageBox::MB_ICONERROR);
    bool isMended = FStore->IsRepaired();
    if (!xmlMemoList().isNull())
        isMended = pcLoadFromMemoList() || isMended;
    if (isMended)
        pcSaveXML();
}

bool TfrmMain::pcLoadFromMemoList()
{
    QList<QDomElement> memos;
    for (QDomElement e = xmlMemoList().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        if (e.tagName() == QLatin1String("Memo"))
            memos.append(e);
    // Every stamp in the list is taken, so a fresh one never meets a memo further down.
    FReservedStamps.clear();
    for (const QDomElement &e : std::as_const(memos)) {
        TNQValueList values;
        FReservedStamps.insert(fcGetAttribute(e, values).Values(attr("CreateDateTime")));
    }
    QSet<QString> used;
    bool isMended = false;
    for (const QDomElement &e : std::as_const(memos)) {
        isMended = fcMendContentName(e, used) || isMended;
        pcAddMemo(1, e);
    }
    FReservedStamps.clear();
    return isMended;
}

// Two memos must never share a content file (lists written by older versions can hold two
// memos made in the same second), and a stamp that is not a plain file name must never lead
// outside the data directory. Such a memo gets a fresh stamp; a shared file is copied for it.
bool TfrmMain::fcMendContentName(QDomElement AxmlMemo, QSet<QString> &AUsed_ref)
{
    TNQValueList values;
    const QString stamp = fcGetAttribute(AxmlMemo, values).Values(attr("CreateDateTime"));
    const QString oldFile = stamp + QStringLiteral(".dat");
    const bool isSafe = !stamp.isEmpty() && TMemoContentFile::fcIsSafeName(oldFile);
    if (isSafe && !AUsed_ref.contains(stamp)) {
        AUsed_ref.insert(stamp);
        return false;
    }
    const QString fresh = NewStamp();
    const QString newFile = fresh + QStringLiteral(".dat");
    AUsed_ref.insert(fresh);
    FReservedStamps.insert(fresh);
    NQXmlUtil::pcSetAttribute(AxmlMemo, "CreateDateTime", fresh);
    QDomElement info = AxmlMemo.firstChildElement(attr("FormInfo"));
    if (!info.isNull()) {
        TNQValueList infoValues;
        if (fcGetAttribute(info, infoValues).Values(attr("FileName")) == oldFile)
            NQXmlUtil::pcSetAttribute(info, "FileName", newFile);
    }
    if (isSafe) {
        QFile source(TMemoContentFile::fcPath(oldFile));
        QString error;
        if (source.exists() && source.open(QIODevice::ReadOnly))
            NQSafeFile::fcWriteAtomically(TMemoContentFile::fcPath(newFile), source.readAll(),
                                          &error);
    }
    return true;
}

void TfrmMain::pcAddMemo(int AnMode, QDomElement AxmlMemo)
{
    TNQValueList values;
    fcGetAttribute(AxmlMemo, values);
    auto owned = std::make_unique<TMemoFormInfo>();
    TMemoFormInfo *mfi = owned.get();
    mfi->mi->XMLMemo = AxmlMemo;
    pcLoadAlarm(mfi->mi->Alarm, AxmlMemo);

    QString caption;
    if (AnMode == 0) {
        mfi->FstrFileName = NewStamp();
        NQXmlUtil::pcSetAttribute(AxmlMemo, "CreateDateTime", mfi->FstrFileName);
        caption = kCaptionNewMemo;
    } else {
        mfi->FstrFileName = values.Values(attr("CreateDateTime"));
        caption = values.Values(attr("Caption"));
    }
    auto *submenu = new QMenu(caption, FmnuMemoList);
    connect(submenu, &QMenu::aboutToShow, this, [this, submenu] { mnuMemoClick(submenu); });
    mfi->mi->tbxCaption = submenu;
    AddMemoItems(mfi, submenu, values.Boolean(attr("Trans")));
    FmnuMemoList->addMenu(submenu);
    FMemos.push_back(std::move(owned));

    pcShowMemo(values.Boolean(attr("Visible")), submenu, AnMode == 0);
}

void TfrmMain::AddMemoItems(TMemoFormInfo *AMfi, QMenu *ASubmenu, bool AisTrans)
{
    struct Entry
    {
        QString caption;
        int image;
        void (TfrmMain::*handler)(TTBXNQCustomItem *);
    };
    const Entry entries[] = {
        {QStringLiteral("메모 선택 방지"), TNQImageList::ClickThrough,
         &TfrmMain::mnuMemoTransClick},
        {QString(), -1, nullptr},
        {QStringLiteral("위로 이동(&U)"), TNQImageList::MoveUp, &TfrmMain::mnuMemoUpClick},
        {QStringLiteral("아래로 이동(&D)"), TNQImageList::MoveDown, &TfrmMain::mnuMemoDownClick},
        {QString(), -1, nullptr},
        {QStringLiteral("숨기기(&H)"), TNQImageList::Hidden, &TfrmMain::mnuMemoVisibleClick},
        {QStringLiteral("지우기(&D)"), TNQImageList::Delete, &TfrmMain::mnuMemoDeleteClick},
    };
    for (const Entry &e : entries) {
        if (!e.handler) {
            ASubmenu->addSeparator();
            continue;
        }
        auto *item = new TTBXNQCustomItem(e.caption, ASubmenu);
        item->mfi_ref = AMfi;
        item->ImageIndex = e.image;
        item->setIcon(FimlMain.Icon(e.image));
        const auto handler = e.handler;
        connect(item, &QAction::triggered, this, [this, item, handler] { (this->*handler)(item); });
        ASubmenu->addAction(item);
    }
    auto *trans = MemoItem(AMfi, kItemTrans);
    trans->setCheckable(true);
    trans->setChecked(AisTrans);
}

TTBXNQCustomItem *TfrmMain::MemoItem(const TMemoFormInfo *AMfi, int APosition) const
{
    const QList<QAction *> actions = AMfi->mi->tbxCaption->actions();
    return APosition < actions.size() ? qobject_cast<TTBXNQCustomItem *>(actions.at(APosition))
                                      : nullptr;
}

QString TfrmMain::NewStamp() const
{
    // The stamp names the content file, so two memos made in the same second must differ:
    // step forward a second until neither a memo nor a file uses it.
    const QString format = QStringLiteral("yyMMddHHmmss");
    QDateTime when = QDateTime::currentDateTime();
    for (;;) {
        const QString stamp = when.toString(format);
        const bool isTaken =
            FReservedStamps.contains(stamp) ||
            std::any_of(FMemos.begin(), FMemos.end(),
                        [&](const auto &m) { return m->FstrFileName == stamp; }) ||
            QFile::exists(TMemoContentFile::fcPath(stamp + QStringLiteral(".dat")));
        if (!isTaken)
            return stamp;
        when = when.addSecs(1);
    }
}

void TfrmMain::pcNewMemo()
{
    QDomElement list = xmlMemoList();
    if (list.isNull())
        return;
    QDomElement memo = list.appendChild(XMLDoc().createElement(attr("Memo"))).toElement();
    NQXmlUtil::pcSetAttribute(memo, "Visible", fcBoolToStr(true));
    const QDomElement def = xmlDefaultNode();
    if (!def.isNull()) {
        for (const char *name : {"FormInfo", "BackInfo", "FontInfo"}) {
            const QDomElement child = def.firstChildElement(attr(name));
            if (!child.isNull())
                memo.appendChild(copyWithoutChildren(child));
        }
    }
    pcAddMemo(0, memo);
    pcSaveXML();
}

void TfrmMain::SetShownLook(TMemoFormInfo *AMfi, bool AisShown)
{
    TTBXNQCustomItem *visible = MemoItem(AMfi, kItemVisible);
    visible->setText(AisShown ? QStringLiteral("숨기기(&H)") : QStringLiteral("보이기(&V)"));
    visible->ImageIndex = AisShown ? TNQImageList::Hidden : TNQImageList::Shown;
    visible->setIcon(FimlMain.Icon(visible->ImageIndex));
    AMfi->mi->tbxCaption->setIcon(
        FimlMain.Icon(AisShown ? TNQImageList::Shown : TNQImageList::Hidden));
}

void TfrmMain::pcShowMemo(bool AisShow, QMenu *AtbxSubmenu, bool AisForeground)
{
    TMemoFormInfo *mfi = nullptr;
    for (const auto &m : FMemos)
        if (m->mi->tbxCaption == AtbxSubmenu)
            mfi = m.get();
    if (!mfi)
        return;
    if (AisShow) {
        if (!mfi->frmMemo) {
            auto *window = new TfrmMemo(this); // destroyed by DestroyWindow or its own close
            FWindows.removeAll(nullptr);
            FWindows.append(window);
            mfi->frmMemo = window;
            window->SetMemoCaption(AtbxSubmenu->title());
            window->LoadFromXMLNode(mfi->mi->XMLMemo, MemoItem(mfi, kItemVisible));
            window->SetTBXTrans(MemoItem(mfi, kItemTrans));
            window->show();
            window->raise(); // on top of everything for now; its own stay mode is kept
            if (AisForeground)
                NQWindowHints::activate(window);
            if (FisStarting) {
                window->rve()->setFocus(); // remembered for when the memo is activated
                FfrmStartFocus = window;
            } else {
                window->FocusEditor();
            }
            if (!FisStarting)
                pcSaveXML(); // shown from the tray or by an alarm: it comes back shown
        }
        SetShownLook(mfi, true);
    } else {
        DestroyWindow(mfi);
        SetShownLook(mfi, false);
    }
    pcApplyTrans(MemoItem(mfi, kItemTrans));
}

void TfrmMain::DestroyWindow(TMemoFormInfo *AMfi)
{
    // The window's destruction saves it; forget it first so that save records it as hidden.
    std::unique_ptr<TfrmMemo> window(AMfi->frmMemo.data());
    AMfi->frmMemo = nullptr;
}

void TfrmMain::CloseWindow(TMemoFormInfo *AMfi)
{
    if (!AMfi->frmMemo)
        return;
    std::unique_ptr<TfrmMemo> window(AMfi->frmMemo.data());
    window->close(); // saves and switches the tray entry to its hidden look
    AMfi->frmMemo = nullptr;
}

void TfrmMain::pcMemoWindowClosed(TTBXNQCustomItem *AVisibleItem)
{
    TMemoFormInfo *mfi = AVisibleItem->mfi_ref;
    AVisibleItem->setText(QStringLiteral("보이기"));
    AVisibleItem->ImageIndex = TNQImageList::Shown;
    AVisibleItem->setIcon(FimlMain.Icon(TNQImageList::Shown));
    mfi->mi->tbxCaption->setIcon(FimlMain.Icon(TNQImageList::Hidden));
    MemoItem(mfi, kItemTrans)->setEnabled(false);
    mfi->frmMemo = nullptr;
}

void TfrmMain::pcApplyTrans(TTBXNQCustomItem *AItem)
{
    TfrmMemo *window = AItem->mfi_ref->frmMemo;
    if (!window) {
        AItem->setEnabled(false);
        return;
    }
    AItem->setEnabled(true);
    if (AItem->isChecked()) {
        if (!window->IsAlphaBlend())
            window->InvokeAlphaBlendCommand();
        window->SetClickThrough(true);
    } else if (window->IsAlphaBlend()) {
        window->SetClickThrough(false);
    }
}

void TfrmMain::mnuMemoTransClick(TTBXNQCustomItem *AItem)
{
    // The action toggled its own check mark already.
    pcApplyTrans(AItem);
    pcSaveXML();
}

void TfrmMain::mnuMemoClick(QMenu *AtbxSubmenu)
{
    for (const auto &m : FMemos) {
        if (m->mi->tbxCaption != AtbxSubmenu)
            continue;
        const int k = IndexOf(m.get());
        MemoItem(m.get(), kItemUp)->setEnabled(k > 0);
        MemoItem(m.get(), kItemDown)->setEnabled(k < MemoCount() - 1);
    }
}

int TfrmMain::IndexOf(const TMemoFormInfo *AMfi) const
{
    for (int i = 0; i < MemoCount(); ++i)
        if (FMemos[size_t(i)].get() == AMfi)
            return i;
    return -1;
}

// Exchanges two neighbouring memos, in the menu and in the document alike. Their elements
// swap places, so a DefaultMemo between them keeps its place and moving back restores the file.
void TfrmMain::MoveMemo(int AFrom, int ATo)
{
    const int upper = std::min(AFrom, ATo);
    TMemoFormInfo *above = FMemos[size_t(upper)].get();
    TMemoFormInfo *below = FMemos[size_t(upper + 1)].get();
    QDomElement list = xmlMemoList();
    QDomNode mark = list.insertBefore(XMLDoc().createComment(QString()), above->mi->XMLMemo);
    list.insertBefore(above->mi->XMLMemo, below->mi->XMLMemo);
    list.insertBefore(below->mi->XMLMemo, mark);
    list.removeChild(mark);
    std::swap(FMemos[size_t(upper)], FMemos[size_t(upper + 1)]);
    FmnuMemoList->removeAction(below->mi->tbxCaption->menuAction());
    FmnuMemoList->insertAction(above->mi->tbxCaption->menuAction(),
                               below->mi->tbxCaption->menuAction());
}

void TfrmMain::mnuMemoUpClick(TTBXNQCustomItem *AItem)
{
    const int k = IndexOf(AItem->mfi_ref);
    if (k > 0)
        MoveMemo(k, k - 1);
    pcSaveXML();
}

void TfrmMain::mnuMemoDownClick(TTBXNQCustomItem *AItem)
{
    const int k = IndexOf(AItem->mfi_ref);
    if (k >= 0 && k < MemoCount() - 1)
        MoveMemo(k, k + 1);
    pcSaveXML();
}

void TfrmMain::mnuMemoVisibleClick(TTBXNQCustomItem *AItem)
{
    TMemoFormInfo *mfi = AItem->mfi_ref;
    pcShowMemo(mfi->frmMemo.isNull(), mfi->mi->tbxCaption, false);
}

void TfrmMain::pcDeleteMemoOf(TTBXNQCustomItem *AItem)
{
    mnuMemoDeleteClick(MemoItem(AItem->mfi_ref, kItemDelete));
}

void TfrmMain::mnuMemoDeleteClick(TTBXNQCustomItem *AItem)
{
    const int answer = MessageBoxNQ(
        QStringLiteral("선택하신 메모를 완전히 삭제하시겠습니까?"), QStringLiteral("메모 삭제 확인"),
        NQMessageBox::MB_YESNO | NQMessageBox::MB_ICONQUESTION | NQMessageBox::MB_TOPMOST);
    if (answer != NQMessageBox::IDYES)
        return;
    TMemoFormInfo *mfi = AItem->mfi_ref;
    const int k = IndexOf(mfi);
    if (k < 0)
        return;
    if (mfi->frmMemo) {
        DestroyWindow(mfi);
        // The same check as loading and saving: a stored name never leads outside.
        const QString file = TMemoContentFile::fcPath(mfi->FstrFileName + QStringLiteral(".dat"));
        if (!file.isEmpty() && QFile::exists(file))
            fcRecycleFile(file); // left in place silently when there is no trash
    }
    xmlMemoList().removeChild(mfi->mi->XMLMemo);
    std::unique_ptr<TMemoFormInfo> owned = std::move(FMemos[size_t(k)]);
    FMemos.erase(FMemos.begin() + k);
    // The click that brought us here came from this submenu: let it finish first.
    QMenu *submenu = owned->mi->tbxCaption;
    FmnuMemoList->removeAction(submenu->menuAction());
    submenu->deleteLater();
    pcSaveXML();
    SetMinimumSizeMemory();
}

bool TfrmMain::fcRecycleFile(const QString &AstrPath)
{
    return !NQTrash::moveToTrash(AstrPath); // true on failure, as callers of this expect
}

void TfrmMain::pcShowAllMemo()
{
    for (int i = 0; i < MemoCount(); ++i) {
        TMemoFormInfo *mfi = Memo(i);
        if (mfi->frmMemo) {
            mfi->frmMemo->raise();
            mfi->frmMemo->activateWindow();
        } else {
            pcShowMemo(true, mfi->mi->tbxCaption, false);
        }
    }
}

void TfrmMain::pcHideAllMemo()
{
    for (int i = 0; i < MemoCount(); ++i)
        CloseWindow(Memo(i));
}

void TfrmMain::pcFreeMemoList()
{
    for (int i = MemoCount() - 1; i >= 0; --i) {
        CloseWindow(Memo(i));
        std::unique_ptr<TMemoFormInfo> owned = std::move(FMemos[size_t(i)]);
        FMemos.erase(FMemos.begin() + i);
        std::unique_ptr<QMenu> submenu(owned->mi->tbxCaption);
    }
}

// ---------------------------------------------------------------- tray menu

void TfrmMain::CreateMenu()
{
    FpopMain = std::make_unique<QMenu>();
    QMenu *menu = FpopMain.get();
    connect(menu, &QMenu::aboutToShow, this, &TfrmMain::popMainPopup);
    TNQMenuPlacement::pcKeepSubmenusAside(menu); // the tray sits in a corner of the screen

    auto *label = new QLabel(QStringLiteral("Pinaro"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setMargin(5);
    FlblWinMemo = new QWidgetAction(menu);
    FlblWinMemo->setDefaultWidget(label);
    FlblWinMemo->setText(label->text()); // panels that draw the menu themselves show this
    FlblWinMemo->setObjectName(QStringLiteral("lblWinMemo"));
    menu->addAction(FlblWinMemo);

    auto add = [&](const char *AName, const QString &ACaption, int AImage, auto AHandler) {
        QAction *a = menu->addAction(FimlMain.Icon(AImage), ACaption);
        a->setObjectName(QLatin1String(AName));
        connect(a, &QAction::triggered, this, AHandler);
        return a;
    };
    add("mnuNewMemo", QStringLiteral("새 메모(&N)"), TNQImageList::NewMemo, &TfrmMain::pcNewMemo);
    menu->addSeparator();
    add("mnuAllShow", QStringLiteral("전체 메모 보기(&V)"), TNQImageList::ShowAll,
        &TfrmMain::pcShowAllMemo);
    add("mnuAllHide", QStringLiteral("전체 메모 숨기기(&H)"), TNQImageList::HideAll,
        &TfrmMain::pcHideAllMemo);
    menu->addSeparator();
    FmnuMemoList = new QMenu(QStringLiteral("메모 리스트(&L)"), menu);
    FmnuMemoList->setIcon(FimlMain.Icon(TNQImageList::MemoList));
    FmnuMemoList->menuAction()->setObjectName(QStringLiteral("mnuMemoList"));
    menu->addMenu(FmnuMemoList);
    menu->addSeparator();
    FmnuAutoStart = add("mnuAutoStart", QStringLiteral("윈도우 시작시 자동실행"), -1,
                        &TfrmMain::mnuAutoStartClick);
    FmnuAutoStart->setCheckable(true);
    menu->addSeparator();
    add("mnuNordquillHome", QStringLiteral("정보(&A)"), TNQImageList::About,
        &TfrmMain::aboutRequested);
    menu->addSeparator();
    add("mnuExit", QStringLiteral("종료(&X)"), TNQImageList::Exit, &TfrmMain::mnuExitClick);
}

void TfrmMain::CreateNotifyIcon()
{
    FNotifyIcon = new TNotifyIcon(this);
    FNotifyIcon->SetIcon(TNQImageList::AppIcon());
    FNotifyIcon->SetTitle(QStringLiteral("Pinaro"));
    FNotifyIcon->SetPopupMenu(FpopMain.get());
    connect(FNotifyIcon, &TNotifyIcon::OnDblClick, this, [this] { pcNewMemo(); });
}

void TfrmMain::popMainPopup()
{
    FmnuAutoStart->setChecked(fcIsAutoRun(QLatin1String(kAutoRunName), false));
}

void TfrmMain::mnuAutoStartClick()
{
    // The action toggled its own check mark already.
    pcSetAutoRun(QLatin1String(kAutoRunName), FmnuAutoStart->isChecked(), false);
}

void TfrmMain::mnuExitClick()
{
    emit exitRequested();
}
