/*
 * Keeps the program log as a list of entries on a single window that is created on first use and
 * never freed. WriteLog reaches that window through GetLogForm, and each entry is stamped with the
 * current time and appended.
 */
#include "ufrmLog.h"

#include "TDateTime.h"

namespace {
TfrmLog *g_logForm = nullptr;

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
    FEntries.append(TLogInfo{AText, AType, NQDateTime::now(), ACode});
}

TfrmLog *GetLogForm()
{
    if (!g_logForm)
        g_logForm = new TfrmLog(nullptr); // lives for the whole run, like the program log
    return g_logForm;
}

bool WriteLog(TNQLogType AType, qint32 ACode, const QString &AText)
{
    // Any exception thrown while adding becomes a true answer, so it never reaches the caller of
    // WriteLog.
    try {
        GetLogForm()->AddLog(AType, ACode, AText);
        return false;
    } catch (...) {
        return true;
    }
}
