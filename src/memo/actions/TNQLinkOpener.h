#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// Opens a link's target with the desktop's default handler. Link texts come from whatever
// was pasted into a memo, so a target that could start a program (an executable or script,
// a launcher file, any scheme but web, mail and ftp) opens only after the user says yes.
class TNQLinkOpener
{
public:
    enum TRisk
    {
        lkNone,
        lkSafe,
        lkRunsProgram
    };
    // The address a link's target text stands for (a bare "www..." is a web address, a bare
    // path a file).
    static QUrl fcUrl(const QString &ATarget);
    static TRisk fcRisk(const QUrl &AUrl);
    // True when the target was handed to the desktop. The question, if any, is AParent's.
    static bool pcOpen(const QString &ATarget, QWidget *AParent = nullptr);
    static QString fcQuestion(const QUrl &AUrl);
};
