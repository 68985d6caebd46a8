#include "NQPointer.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <xcb/xcb.h>

bool NQPointer::fcIsLeftButtonDown(const QWidget *AWindow)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !AWindow)
        return true;
    xcb_connection_t *c = x11->connection();
    const xcb_query_pointer_cookie_t cookie = xcb_query_pointer(c, xcb_window_t(AWindow->winId()));
    xcb_query_pointer_reply_t *reply = xcb_query_pointer_reply(c, cookie, nullptr);
    if (!reply)
        return true;
    const bool isDown = reply->mask & XCB_KEY_BUT_MASK_BUTTON_1;
    std::free(reply);
    return isDown;
}
