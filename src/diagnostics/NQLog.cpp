#include "NQLog.h"

#include "TfrmLog.h"

#include <QCoreApplication>
#include <QThread>

bool WriteLog(TNQLogType AType, qint32 ACode, const QString &AText)
{
    // The window lives in the GUI thread; a call from another thread is handed over to it.
    QCoreApplication *application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread()) {
        QMetaObject::invokeMethod(
            application, [AType, ACode, AText] { WriteLog(AType, ACode, AText); },
            Qt::QueuedConnection);
        return false;
    }
    try {
        TfrmLog *frmLog = GetLogForm();
        frmLog->AddLog(AType, ACode, AText);
        frmLog->pcFocusLastEntry();
        return false;
    } catch (...) {
        return true;
    }
}
