#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTest>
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

// The shown top-level window named AName (its object name or its class), if any.
inline QWidget *visibleDialog(const QString &AName)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->objectName() == AName || w->inherits(qPrintable(AName))))
            return w;
    return nullptr;
}

// Lets APress open the dialog AName (by real keys, say), then runs AAnswer once the dialog is
// shown; AAnswer must close it. True once the dialog was seen and has closed again.
inline bool answerDialog(const std::function<void()> &APress, const QString &AName,
                         const std::function<void()> &AAnswer, int AnTimeout = 15000)
{
    bool isSeen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!visibleDialog(AName))
            return;
        poll.stop();
        isSeen = true;
        AAnswer();
    });
    poll.start(50);
    APress();
    QDeadlineTimer deadline(AnTimeout);
    while ((!isSeen || visibleDialog(AName)) && !deadline.hasExpired())
        QTest::qWait(20);
    return isSeen && !visibleDialog(AName);
}

} // namespace NQTestDialogs
