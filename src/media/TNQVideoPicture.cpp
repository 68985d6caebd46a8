/*
 * Applies the engine's picture settings to its video window. Each call first runs AssignedState,
 * then reads or writes one window field and logs an OK entry with the value. SetValue and GetValue
 * reach any int field through a pointer to member, so one pair serves every numeric setting. The
 * colour and aspect calls check their mode and fail with their own negative codes. Nothing throws;
 * every result is 0 or a logged negative code.
 */
#include "TNQVideoPicture.h"

#include "NQLog.h"
#include "TDSVideoWindowEx2.h"

#include <algorithm>

namespace {

// Logs the code as an error and hands the same code back, so a caller can fail in one return
// statement.
qint32 fcLogError(qint32 AiCode, const QString &AsText)
{
    WriteLog(NQLogError, AiCode, AsText);
    return AiCode;
}

} // namespace

qint32 TNQVideoPicture::AssignedState() const
{
    // FWindow refers to the engine's own QPointer, so this sees whatever window the engine holds
    // now, and null once that window is destroyed.
    if (FWindow)
        return 0;
    return fcLogError(-5721, QStringLiteral("비디오 윈도우를 할당하지 않았습니다."));
}

qint32 TNQVideoPicture::SetValue(int TDSVideoWindowEx2::*AField, qint32 AiMin, qint32 AiMax,
                                 qint32 AiValue, const QString &AsOK) const
{
    if (const qint32 iState = AssignedState(); iState != 0)
        return iState;
    // Out-of-range input is clamped, not refused: with AiMin 0 and AiMax 100, 150 is stored and
    // logged as 100.
    const qint32 iValue = std::clamp(AiValue, AiMin, AiMax);
    (FWindow.data()->*AField) = iValue;
    WriteLog(NQLogOK, 0, AsOK + QString::number(iValue));
    return 0;
}

qint32 TNQVideoPicture::GetValue(int TDSVideoWindowEx2::*AField, qint32 &AiValue,
                                 const QString &AsOK) const
{
    if (const qint32 iState = AssignedState(); iState != 0)
        return iState;
    AiValue = FWindow.data()->*AField;
    WriteLog(NQLogOK, 0, AsOK + QString::number(AiValue));
    return 0;
}

qint32 TNQVideoPicture::SetUtilizedColor(qint32 AiMode) const
{
    if (const qint32 iState = AssignedState(); iState != 0)
        return iState;
    const QString strFail = QStringLiteral("비디오 UtilizedColor 설정중 에러가 발생하였습니다.");
    // Only 0 and 1 are accepted; anything else fails with -5636 and leaves the window unchanged.
    if (AiMode != 0 && AiMode != 1)
        return fcLogError(-5636, strFail);
    FWindow->UtilizedColor = AiMode == 1;
    WriteLog(NQLogOK, 0,
             QStringLiteral("비디오 윈도우 UtilizedColor을 설정하였습니다. 설정 값 : ") +
                 QString::number(AiMode));
    return 0;
}

qint32 TNQVideoPicture::GetUtilizedColor(qint32 &AiMode) const
{
    if (const qint32 iState = AssignedState(); iState != 0)
        return iState;
    AiMode = FWindow->UtilizedColor ? 1 : 0;
    WriteLog(NQLogOK, 0,
             QStringLiteral("비디오 윈도우 UtilizedColor을 읽었습니다. 값 : ") +
                 QString::number(FWindow->UtilizedColor ? -1 : 0));
    return 0;
}

qint32 TNQVideoPicture::SetAspectRatio(qint32 AiMode) const
{
    if (const qint32 iState = AssignedState(); iState != 0)
        return iState;
    // Any value from rmStretched to rmCrop inclusive is cast straight to the enum; others fail
    // with -5637.
    if (AiMode < TDSVideoWindowEx2::rmStretched || AiMode > TDSVideoWindowEx2::rmCrop)
        return fcLogError(-5637, QStringLiteral("올바르지 않은 AspectRatio 값을 설정하였습니다."));
    FWindow->AspectRatio = TDSVideoWindowEx2::TRatioMode(AiMode);
    WriteLog(NQLogOK, 0,
             QStringLiteral("비디오 윈도우 AspectRatio을 설정하였습니다. 설정 값 : ") +
                 QString::number(AiMode));
    return 0;
}

qint32 TNQVideoPicture::GetAspectRatio(qint32 &AiMode) const
{
    if (const qint32 iState = AssignedState(); iState != 0)
        return iState;
    AiMode = FWindow->AspectRatio;
    WriteLog(NQLogOK, 0,
             QStringLiteral("비디오 윈도우 AspectRatio을 읽었습니다. 값 : ") +
                 QString::number(AiMode));
    return 0;
}

qint32 TNQVideoPicture::RestoreDefault() const
{
    if (const qint32 iState = AssignedState(); iState != 0)
        return iState;
    FWindow->RestoreDefault();
    WriteLog(NQLogOK, 0, QStringLiteral("비디오 윈도우 설정 복구하였습니다."));
    return 0;
}
