#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

// Tests answer the program's modal dialogs from a timer while the dialog's own loop runs.
namespace NQTestDialogs {

using TAnswer = std::function<void(QDialog *)>;

// Runs AAnswer on the next modal dialog (which it must close itself).
inline void onNextDialog(const TAnswer &AAnswer)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, AAnswer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        AAnswer(dialog);
    });
    poll->start();
}

// Answers the next modal dialog: AAnswer (when given) sets its fields, then it is accepted.
inline void answerNextDialog(const TAnswer &AAnswer)
{
    onNextDialog([AAnswer](QDialog *ADialog) {
        if (AAnswer)
            AAnswer(ADialog);
        ADialog->accept();
    });
}

} // namespace NQTestDialogs
