#pragma once

// Small Xlib helpers the platform's X11 units share. Include after Qt's headers: Xlib's macros
// clash with them.
#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace NQX11 {

inline Display *display()
{
    auto *app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->display() : nullptr;
}

inline Atom atom(Display *ADisplay, const char *AName)
{
    return XInternAtom(ADisplay, AName, False);
}

constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;

// For a mapped window the window manager owns _NET_WM_STATE: ask it with a client message.
inline void pcRequestState(Display *ADisplay, Window AWindow, long AAction, Atom AFirst,
                           Atom ASecond = 0)
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = AWindow;
    ev.xclient.message_type = atom(ADisplay, "_NET_WM_STATE");
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = AAction;
    ev.xclient.data.l[1] = long(AFirst);
    ev.xclient.data.l[2] = long(ASecond);
    ev.xclient.data.l[3] = 1; // normal application
    XSendEvent(ADisplay, DefaultRootWindow(ADisplay), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

} // namespace NQX11
