#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

// Kinds of log entries. Each comes as a pair: the even value only records, the odd
// "Message" value also shows a message box.
enum TNQLogType : quint8 {
    NQLogOK,
    NQLogOKMessage,
    NQLogError,
    NQLogErrorMessage,
    NQLogWarning,
    NQLogWarningMessage,
    NQLogInfomation,
    NQLogInfomationMessage,
    NQLogConfirmation,
    NQLogConfirmationMessage,
};

struct TLogInfo
{
    QString fContent;
    TNQLogType fType = NQLogOK;
    double fDateTime = 0; // days since 1899-12-30, local time
    qint32 fErrorCode = 0;
};

class TfrmLog;

// The program log. Answers false normally, true when something inside failed.
bool WriteLog(TNQLogType AType, qint32 ACode, const QString &AText);

// The one log window, created hidden on first use.
TfrmLog *GetLogForm();

// The log window. Entries are kept in the order they were added (the view may sort them).
class TfrmLog : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmLog(QWidget *AParent = nullptr);

    bool AddLog(TNQLogType AType, qint32 ACode, const QString &AText);
    void AddLogNode(TNQLogType AType, const QString &AText, qint32 ACode);

    int EntryCount() const { return FEntries.size(); }
    const TLogInfo &Entry(int AIndex) const { return FEntries.at(AIndex); }
    void ClearEntries() { FEntries.clear(); }

private:
    QList<TLogInfo> FEntries;
};
