#include "NQWindowHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
constexpr long kNetWmStateAdd = 1;

Display *x11Display()
{
    auto *app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->display() : nullptr;
}

Atom atom(Display *ADisplay, const char *AName)
{
    return XInternAtom(ADisplay, AName, False);
}

// For a mapped window the window manager owns _NET_WM_STATE: ask it with a client message.
void sendState(Display *ADisplay, Window AWindow, long AAction, Atom AFirst, Atom ASecond)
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

// Before mapping, the window's own property is read by the window manager.
void addStateProperty(Display *ADisplay, Window AWindow, const QList<Atom> &AAtoms)
{
    const Atom state = atom(ADisplay, "_NET_WM_STATE");
    XChangeProperty(ADisplay, AWindow, state, XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<const unsigned char *>(AAtoms.constData()), int(AAtoms.size()));
}
} // namespace

namespace NQWindowHints {

void setSkipTaskbar(QWidget *AWindow)
{
    Display *d = x11Display();
    if (!d || !AWindow)
        return;
    const Window w = Window(AWindow->winId());
    const Atom skipTaskbar = atom(d, "_NET_WM_STATE_SKIP_TASKBAR");
    const Atom skipPager = atom(d, "_NET_WM_STATE_SKIP_PAGER");
    if (AWindow->isVisible())
        sendState(d, w, kNetWmStateAdd, skipTaskbar, skipPager);
    else
        addStateProperty(d, w, {skipTaskbar, skipPager});
    XFlush(d);
}

void activate(QWidget *AWindow)
{
    if (!AWindow)
        return;
    AWindow->raise();
    AWindow->activateWindow();
    Display *d = x11Display();
    if (!d)
        return;
    // The window manager only hands focus across programs on a _NET_ACTIVE_WINDOW request.
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = Window(AWindow->winId());
    ev.xclient.message_type = atom(d, "_NET_ACTIVE_WINDOW");
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = 2; // pager-like source: honoured without focus-stealing checks
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &ev);
    XFlush(d);
}

} // namespace NQWindowHints
