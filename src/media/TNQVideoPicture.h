#pragma once

#include <QPointer>
#include <QString>

class TDSVideoWindowEx2;

// The picture settings of the video window attached to the player engine. Each read or write
// first checks that a window is attached, limits what it writes and logs its outcome as every
// engine operation does; the window itself cannot refuse a value.
class TNQVideoPicture
{
public:
    // AWindow: the engine's field, followed as it changes.
    explicit TNQVideoPicture(const QPointer<TDSVideoWindowEx2> &AWindow) : FWindow(AWindow) {}

    // 0, or -5721 (logged) when no window is attached.
    qint32 AssignedState() const;
    qint32 SetValue(int TDSVideoWindowEx2::*AField, qint32 AiMin, qint32 AiMax, qint32 AiValue,
                    const QString &AsOK) const;
    qint32 GetValue(int TDSVideoWindowEx2::*AField, qint32 &AiValue, const QString &AsOK) const;
    qint32 SetUtilizedColor(qint32 AiMode) const;
    qint32 GetUtilizedColor(qint32 &AiMode) const;
    qint32 SetAspectRatio(qint32 AiMode) const;
    qint32 GetAspectRatio(qint32 &AiMode) const;
    qint32 RestoreDefault() const;

private:
    const QPointer<TDSVideoWindowEx2> &FWindow;
};
