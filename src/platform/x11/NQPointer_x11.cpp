/*
 * Implements the pointer calls over Qt's XCB connection. One asks the server for the pointer's
 * button mask; the other sends the window manager a _NET_WM_MOVERESIZE client message. Both need
 * Qt to be running on X11. Otherwise the button query returns true and the move returns false.
 */
#include "NQPointer.h"

#include <QGuiApplication>
#include <QPoint>
#include <QWidget>

#include <cstdlib>
#include <cstring>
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
    // Only button 1's bit of the reply mask is read. XCB allocates the reply with malloc, and it
    // is freed here.
    const bool isDown = reply->mask & XCB_KEY_BUT_MASK_BUTTON_1;
    std::free(reply);
    return isDown;
}

bool NQPointer::pcStartWindowMove(const QWidget *AWindow, const QPoint &APressGlobal)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !AWindow || !AWindow->windowHandle())
        return false;
    xcb_connection_t *c = x11->connection();
    // Interns an atom, waiting for the reply. The result is XCB_ATOM_NONE when no reply comes.
    const auto atom = [c](const char *AName) {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, false, strlen(AName), AName);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    };
    const xcb_atom_t moveResize = atom("_NET_WM_MOVERESIZE");
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (moveResize == XCB_ATOM_NONE || !screen)
        return false;
    // The window manager moves the window by how far the pointer goes from the point given
    // here, so the press point, not where the pointer is now.
    const qreal ratio = AWindow->devicePixelRatioF();
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = xcb_window_t(AWindow->winId());
    ev.type = moveResize;
    ev.data.data32[0] = uint32_t(qRound(APressGlobal.x() * ratio));
    ev.data.data32[1] = uint32_t(qRound(APressGlobal.y() * ratio));
    ev.data.data32[2] = 8; // move
    // Names button 1 as the button held for the move.
    ev.data.data32[3] = XCB_BUTTON_INDEX_1;
    ev.data.data32[4] = 1; // a normal application
    // The press's own grab would keep the window manager from grabbing the pointer.
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    // Sent to the root window with the substructure masks, as requests to the window manager must
    // be. Flushed so it leaves now rather than with the next request.
    xcb_send_event(c, false, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&ev));
    xcb_flush(c);
    return true;
}
