/*
 * Sets a memo window's _NET_WM_STATE so it skips the taskbar and pager and is above, below or
 * neither. It reads the current state atoms and compares them with the wanted ones. For a mapped
 * window it sends add and remove requests to the window manager. For an unmapped one it rewrites
 * the property itself, which the window manager reads when mapping. STAYS_ON_TOP goes on and off
 * together with ABOVE.
 */
#include "NQWindowState.h"

#include <QGuiApplication>
#include <QList>
#include <QWidget>
#include <QWindow>

// After Qt's headers: Xlib's macros clash with them.
#include "NQX11.h"

namespace {
using NQX11::atom;

// Reads up to 64 atoms of _NET_WM_STATE. The list is empty when the property is missing, has
// another type or is not 32-bit. Xlib returns 32-bit data as longs, which is why it is read as
// Atom.
QList<Atom> readState(Display *ADisplay, Window AWindow)
{
    QList<Atom> atoms;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(ADisplay, AWindow, atom(ADisplay, "_NET_WM_STATE"), 0, 64, False,
                           XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data) {
        if (format == 32)
            for (unsigned long i = 0; i < count; ++i)
                atoms.append(reinterpret_cast<Atom *>(data)[i]);
        XFree(data);
    }
    return atoms;
}

// A window whose attributes cannot be fetched counts as unmapped.
bool isMapped(Display *ADisplay, Window AWindow)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(ADisplay, AWindow, &attributes) &&
           attributes.map_state != IsUnmapped;
}
} // namespace

namespace NQWindowState {

void pcSetState(QWidget *AWindow, bool AisAbove, bool AisBelow, bool AisResent)
{
    Display *d = NQX11::display();
    if (!d || !AWindow)
        return;
    // The platform window's id: it is the one that is mapped.
    const Window w =
        Window(AWindow->windowHandle() ? AWindow->windowHandle()->winId() : AWindow->winId());
    const Atom skipTaskbar = atom(d, "_NET_WM_STATE_SKIP_TASKBAR");
    const Atom skipPager = atom(d, "_NET_WM_STATE_SKIP_PAGER");
    const Atom above = atom(d, "_NET_WM_STATE_ABOVE");
    const Atom below = atom(d, "_NET_WM_STATE_BELOW");
    const Atom staysOnTop = atom(d, "_NET_WM_STATE_STAYS_ON_TOP");
    const QList<Atom> state = readState(d, w);
    // Skip-taskbar and skip-pager are always wanted. With both flags false, the above and below
    // atoms are removed.
    const struct
    {
        Atom name;
        bool isWanted;
    } wanted[] = {{skipTaskbar, true},
                  {skipPager, true},
                  {above, AisAbove},
                  {staysOnTop, AisAbove},
                  {below, AisBelow}};

    if (isMapped(d, w)) {
        // A mapped window's state belongs to the window manager: ask it, removals first so
        // that above and below are never both on.
        for (const bool isAdding : {false, true})
            for (const auto &item : wanted)
                if (item.isWanted == isAdding &&
                    (AisResent || state.contains(item.name) != item.isWanted))
                    NQX11::pcRequestState(d, w, isAdding ? NQX11::kStateAdd : NQX11::kStateRemove,
                                          item.name);
    } else {
        // Atoms other than these five are kept. Wanted atoms are appended once, and unwanted ones
        // are removed wherever they appear.
        QList<Atom> next = state;
        for (const auto &item : wanted) {
            if (item.isWanted && !next.contains(item.name))
                next.append(item.name);
            if (!item.isWanted)
                next.removeAll(item.name);
        }
        // The property is rewritten only when it would change.
        if (next != state)
            XChangeProperty(d, w, atom(d, "_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(next.constData()),
                            int(next.size()));
    }
    // Sends the queued requests to the server now.
    XFlush(d);
}

} // namespace NQWindowState
