#pragma once

#include "TNotifyIconBackend.h"

#include <QList>
#include <QSet>
#include <QStringList>

// Stands in for the desktop shell, which these offscreen tests cannot reach: records every
// call with its record, refuses the actions it is told to, and lets the test send callback
// messages as the shell would.
class TRecordingBackend : public TNotifyIconBackend
{
    Q_OBJECT
public:
    struct TCall
    {
        TNotifyIconAction fAction;
        TNotifyIconData fData;
    };

    explicit TRecordingBackend(quint32 AShellVersion) : FShellVersion(AShellVersion) {}
    // QObject::destroyed comes after the calls are gone; a test that wants the last ones (the
    // delete on the way out) asks for them here.
    ~TRecordingBackend() override
    {
        if (FCallsOnDestroy)
            *FCallsOnDestroy << fcCallText();
    }
    void RecordCallsOnDestroy(QStringList *AOut) { FCallsOnDestroy = AOut; }

    quint32 fcShellVersion() const override { return FShellVersion; }
    bool fcShellNotify(TNotifyIconAction AAction, const TNotifyIconData &AData) override
    {
        FCalls.append({AAction, AData});
        return !FRefused.contains(AAction);
    }

    void Send(quint32 ACode) { emit notifyMessage(ACode); }
    void Refuse(TNotifyIconAction AAction) { FRefused.insert(AAction); }
    void Allow(TNotifyIconAction AAction) { FRefused.remove(AAction); }
    const QList<TCall> &Calls() const { return FCalls; }
    void ClearCalls() { FCalls.clear(); }

    // The calls as text: "add(MIT) ver mod(S) del", flags M message, I icon, T tip, S state,
    // N info, G GUID.
    QString fcCallText() const
    {
        QStringList parts;
        for (const TCall &call : FCalls)
            parts << fcCallText(call);
        return parts.join(' ');
    }

    static QString fcCallText(const TCall &ACall)
    {
        static const char *const names[] = {"add", "mod", "del", "focus", "ver"};
        QString text = QString::fromLatin1(names[ACall.fAction]);
        if (ACall.fAction == NIM_ADD || ACall.fAction == NIM_MODIFY) {
            static const char letters[] = "MITSNG";
            QString flags;
            for (int n = 0; n < 6; ++n)
                if (ACall.fData.uFlags & (1 << n))
                    flags += QLatin1Char(letters[n]);
            text += '(' + flags + ')';
        }
        return text;
    }

private:
    quint32 FShellVersion;
    QSet<int> FRefused;
    QList<TCall> FCalls;
    QStringList *FCallsOnDestroy = nullptr;
};
