#pragma once

#include <QString>
#include <QtGlobal>

// The program log's entry point, free of widgets so that any part of the program (the player
// engine on its worker threads included) can write to it; the log window receives the entries.

// Kinds of log entries. Each comes as a pair: the even value only records, the odd
// "Message" value also shows a message box.
enum TNQLogType : quint8
{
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

// The program log. Answers false normally, true when something inside failed. Called from
// another thread, it queues the entry to the GUI thread and answers false.
bool WriteLog(TNQLogType AType, qint32 ACode, const QString &AText);
