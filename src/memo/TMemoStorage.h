#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QRect>

class IMemoHost;
struct TNQMemoVersion;
class QDomElement;
class QTimer;
class TfrmMemo;

// Loading and saving of one memo window: its FormInfo element in the list, its content file,
// and the timers by which every change reaches them. A change arms the save timer, so an idle
// memo costs nothing and a burst of typing makes one save.
class TMemoStorage : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSaveInterval = 3000;
    static constexpr int kGeometrySettle = 500;
    // A save that replaces text older than this keeps that text as a version: one version for
    // a session of typing, not one for each save within it.
    static constexpr int kVersionInterval = 5 * 60;

    TMemoStorage(TfrmMemo *AMemo, IMemoHost *AMain);

    // Applies a stored FormInfo to the window, content file included.
    void pcLoad(const QDomElement &AxmlInfo);
    // Writes the window's state into its FormInfo and its text into its content file.
    void pcSave();
    // Stops the timers: the window is going, and saves one last time itself.
    void pcStop();

    void pcMarkModified();
    // A move or a resize: saved once the steps of a drag have settled.
    void pcGeometryChanged();

    bool IsModified() const { return FisModify; }
    int SaveCount() const { return FnSaveCount; }
    QString fcContentFileName() const;
    // The memo's stamp: the name of its folder of versions.
    QString fcStamp() const;
    // Keeps the editor's text as a version now (before it is replaced by another one).
    void pcKeepVersion();
    // Puts an earlier version's text back as one step of undo, the text it replaces kept as a
    // version first; the normal save takes it to the content file. False with the reason when
    // the version cannot be read (the memo is then left as it is).
    bool fcRestoreVersion(const TNQMemoVersion &AVersion, QString &AstrMessage_ref);
    // The timers themselves, so that tests can see them armed and fire them.
    QTimer *SaveTimer() const { return FtmrSave; }
    QTimer *GeometryTimer() const { return FtmrGeometry; }

private:
    void pcApplyFormInfo(const QDomElement &AxmlInfo);
    void pcWriteFormInfo(QDomElement &AxmlInfo);
    void pcLoadContent(const QString &AstrFileName, int AnVertical, int AnHorizontal);
    void pcRememberLoadedText(const QString &AstrFileName);
    bool pcSaveContent(const QString &AstrFileName);
    void pcKeepReplacedText(const QString &AstrFileName, const QByteArray &AContent);
    void pcTextSaved(const QByteArray &AContent, const QDateTime &AWhen);
    void tmrSaveTimer();
    void pcGeometrySettled();
    QRect fcStoredGeometry() const;

    TfrmMemo *FMemo;
    IMemoHost *FMain;
    QTimer *FtmrSave;
    QTimer *FtmrGeometry;
    // The text in the content file: its header (length and checksum), the time it was written
    // and its first line, so that a save knows whether it replaces text, and how old.
    QByteArray FSavedHeader;
    bool FisHeaderPending = false; // the loaded file's header, not read yet
    QDateTime FdtTextSaved;
    QString FstrSavedFirstLine;
    bool FisModify = false;
    bool FisLoading = false;
    bool FisContentWritable = true;
    int FnSaveCount = 0;
};
