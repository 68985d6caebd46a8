/*
 * Decides, before Qt starts, whether to keep the requested platform, force xcb, or stop because no
 * X display answers. fcChoose reads QT_QPA_PLATFORM, DISPLAY and the Wayland indicators and asks
 * NQDisplay whether X answers. pcPrepare acts on that choice, either setting QT_QPA_PLATFORM or
 * printing fcNoDisplayMessage to stderr and returning false.
 */
#include "NQSessionPlatform.h"

#include "NQDisplay.h"

#include <QByteArray>

#include <cstdio>

namespace {
// An empty platform lets Qt choose, and in a Wayland session it would choose Wayland.
bool isXcbOrUnset(const QByteArray &APlatform)
{
    return APlatform.isEmpty() || APlatform.startsWith("xcb") || APlatform.startsWith("wayland");
}
} // namespace

namespace NQSessionPlatform {

bool fcIsWaylandSession()
{
    // Either a session type of "wayland" (ignoring case and surrounding spaces) or any non-empty
    // WAYLAND_DISPLAY counts as Wayland.
    return qgetenv("XDG_SESSION_TYPE").trimmed().toLower() == "wayland" ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

TChoice fcChoose()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM").trimmed().toLower();
    // Any other platform, such as offscreen, is kept as asked and the X display is never probed.
    if (!isXcbOrUnset(platform))
        return spKeep;
    // An unset DISPLAY returns before the display is probed.
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !NQDisplay::fcX11Answers())
        return spNoDisplay;
    // An explicit wayland request becomes xcb, as does an unset platform inside a Wayland session.
    // xcb, or an unset platform outside Wayland, is kept.
    if (platform.startsWith("wayland") || (platform.isEmpty() && fcIsWaylandSession()))
        return spUseXcb;
    return spKeep;
}

QString fcNoDisplayMessage(bool AisWayland)
{
    if (AisWayland)
        return QStringLiteral(
            "Pinaro를 시작할 수 없습니다: 이 Wayland 세션에는 XWayland(X 디스플레이)가 없습니다.\n"
            "메모는 창의 위치와 쌓임 순서, 전역 단축키(Ctrl+Alt+Shift+N)를 써야 하는데, Wayland는 "
            "이것을 프로그램에 허락하지 않기 때문에 Pinaro는 XWayland를 거쳐 실행됩니다.\n"
            "XWayland를 설치하거나 켠 다음(DISPLAY 환경 변수가 설정되어야 합니다) 다시 실행해 "
            "주세요.");
    return QStringLiteral("Pinaro를 시작할 수 없습니다: 연결할 수 있는 X 디스플레이가 없습니다.\n"
                          "DISPLAY 환경 변수가 없거나 그 디스플레이가 응답하지 않습니다. "
                          "데스크톱 세션 안에서 실행해 주세요.");
}

bool pcPrepare()
{
    switch (fcChoose()) {
    case spKeep:
        return true;
    case spUseXcb:
        // The variable takes effect only if it is set before Qt reads the platform when the
        // application object is created.
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    case spNoDisplay:
        break;
    }
    // No display means no dialog either: the reason goes to the terminal or the session log.
    const QByteArray text = fcNoDisplayMessage(fcIsWaylandSession()).toUtf8();
    std::fprintf(stderr, "%s\n", text.constData());
    return false;
}

} // namespace NQSessionPlatform
