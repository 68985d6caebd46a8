#include "NQWindowHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

// After Qt's headers: Xlib's macros clash with them.
#include "NQX11.h"

namespace {
using NQX11::atom;

// Before mapping, the window's own property is read by the window manager.
void addStateProperty(Display *ADisplay, Window AWindow, const QList<Atom> &AAtoms)
{
    const Atom state = atom(ADisplay, "_NET_WM_STATE");
    XChangeProperty(ADisplay, AWindow, state, XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<const unsigned char *>(AAtoms.constData()),
                    int(AAtoms.size()));
}
} // namespace

namespace NQWindowHints {

void setSkipTaskbar(QWidget *AWindow)
{
    Display *d = NQX11::display();
    if (!d || !AWindow)
        return;
    const Window w = Window(AWindow->winId());
    const Atom skipTaskbar = atom(d, "_NET_WM_STATE_SKIP_TASKBAR");
    const Atom skipPager = atom(d, "_NET_WM_STATE_SKIP_PAGER");
    if (AWindow->isVisible())
        NQX11::pcRequestState(d, w, NQX11::kStateAdd, skipTaskbar, skipPager);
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
    Display *d = NQX11::display();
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

void raiseToTop(QWidget *AWindow)
{
    Display *d = NQX11::display();
    if (!d || !AWindow || !AWindow->isVisible())
        return;
    const Window w = Window(AWindow->winId());
    NQX11::pcRequestState(d, w, NQX11::kStateAdd, atom(d, "_NET_WM_STATE_ABOVE"));
    // Asked of the window manager as a pager would: a plain raise from a window without the
    // focus may be refused.
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = atom(d, "_NET_RESTACK_WINDOW");
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = 2;
    ev.xclient.data.l[1] = None;  // no sibling: the top of its band
    ev.xclient.data.l[2] = Above; // stack mode
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &ev);
    XFlush(d);
}

} // namespace NQWindowHints
