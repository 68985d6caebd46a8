#include "ufrmLog.h"

#include <QDateTime>

namespace {
TfrmLog *g_logForm = nullptr;

double nowAsDays()
{
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 ms = epoch.msecsTo(now);
    return double(ms) / 86400000.0;
}
} // namespace

TfrmLog::TfrmLog(QWidget *AParent) : QWidget(AParent)
{
    setWindowTitle(QStringLiteral("로그"));
}

bool TfrmLog::AddLog(TNQLogType AType, qint32 ACode, const QString &AText)
{
    AddLogNode(AType, AText, ACode);
    return false;
}

void TfrmLog::AddLogNode(TNQLogType AType, const QString &AText, qint32 ACode)
{
    FEntries.append(TLogInfo{AText, AType, nowAsDays(), ACode});
}

TfrmLog *GetLogForm()
{
    if (!g_logForm)
        g_logForm = new TfrmLog(nullptr); // lives for the whole run, like the program log
    return g_logForm;
}

bool WriteLog(TNQLogType AType, qint32 ACode, const QString &AText)
{
    try {
        GetLogForm()->AddLog(AType, ACode, AText);
        return false;
    } catch (...) {
        return true;
    }
}
