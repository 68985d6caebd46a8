/*
 * Makes key combinations work system-wide on X11 by grabbing them on the root window through Qt's
 * xcb connection, then reporting their presses through a native event filter. Register turns the
 * modifier bits and character into an X11 mask and keycode, grabs every lock-key variant of it,
 * and records a Grab under the caller's id. The filter is installed after the first successful
 * Register; it matches key presses against the recorded grabs and emits activated with the id.
 * Unregister releases every variant using FnumLockMask, the value the latest Register computed,
 * and the destructor unregisters all grabs and removes the filter.
 */
#include "TNQGlobalHotkey.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {
// Bit flags of Register's AModifiers, turned into X11 masks by toX11Mods.
constexpr unsigned kAlt = 1;
constexpr unsigned kControl = 2;
constexpr unsigned kShift = 4;

struct X11Handles
{
    Display *display = nullptr;
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
};

// All fields stay null or zero when the application is not on X11, so callers test display and
// connection before use.
X11Handles x11Handles()
{
    X11Handles h;
    auto *app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!app)
        return h;
    h.display = app->display();
    h.connection = app->connection();
    if (h.display)
        h.root = DefaultRootWindow(h.display);
    return h;
}

// Example: kAlt | kShift (5) gives Mod1Mask | ShiftMask; any other bits are ignored.
quint16 toX11Mods(unsigned AModifiers)
{
    quint16 mods = 0;
    if (AModifiers & kAlt)
        mods |= Mod1Mask;
    if (AModifiers & kControl)
        mods |= ControlMask;
    if (AModifiers & kShift)
        mods |= ShiftMask;
    return mods;
}

// Scans the eight modifier rows for Num Lock's keycode and returns the bit of the first row that
// holds it, e.g. row 4 gives 1 << 4, which is Mod2Mask; Mod2Mask is also the fallback when none
// holds it.
quint16 findNumLockMask(Display *ADisplay)
{
    const KeyCode numLock = XKeysymToKeycode(ADisplay, XK_Num_Lock);
    XModifierKeymap *map = XGetModifierMapping(ADisplay);
    quint16 mask = 0;
    if (map) {
        for (int mod = 0; mod < 8 && !mask; ++mod)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (numLock && map->modifiermap[mod * map->max_keypermod + k] == numLock)
                    mask = quint16(1u << mod);
        XFreeModifiermap(map);
    }
    return mask ? mask : quint16(Mod2Mask);
}

// A grab matches only the exact modifier state, so each combination is grabbed four times: plain,
// with Caps Lock, with Num Lock, and with both.
QList<quint16> lockVariants(quint16 ANumLockMask)
{
    return {0, quint16(LockMask), ANumLockMask, quint16(LockMask | ANumLockMask)};
}
} // namespace

TNQGlobalHotkey::TNQGlobalHotkey(QObject *AParent) : QObject(AParent) {}

TNQGlobalHotkey::~TNQGlobalHotkey()
{
    // Unregister drops every grab with that id, so the list shrinks on each pass and the loop
    // ends.
    while (!FGrabs.isEmpty())
        Unregister(FGrabs.first().id);
    if (FisFilterInstalled && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TNQGlobalHotkey::Register(int AId, unsigned AModifiers, char AKey)
{
    const X11Handles x = x11Handles();
    if (!x.display || !x.connection)
        return false;
    // Keysym names of letters are lower case; a character without a keysym gives no keycode and
    // Register fails.
    const KeySym sym = XStringToKeysym(QByteArray(1, char(std::tolower(AKey))).constData());
    const KeyCode keycode = XKeysymToKeycode(x.display, sym);
    if (!keycode)
        return false;
    FnumLockMask = findNumLockMask(x.display);
    const quint16 mods = toX11Mods(AModifiers);

    // Checked requests tell us synchronously when another client holds the combination.
    bool taken = false;
    QList<quint16> grabbed;
    for (quint16 variant : lockVariants(FnumLockMask)) {
        auto cookie = xcb_grab_key_checked(x.connection, 1, x.root, mods | variant, keycode,
                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *err = xcb_request_check(x.connection, cookie)) {
            std::free(err);
            taken = true;
            break;
        }
        grabbed.append(variant);
    }
    // Releases the variants already grabbed, so a half-held combination is never left behind.
    if (taken) {
        for (quint16 variant : grabbed)
            xcb_ungrab_key(x.connection, keycode, x.root, mods | variant);
        xcb_flush(x.connection);
        return false;
    }
    xcb_flush(x.connection);
    FGrabs.append(Grab{AId, quint8(keycode), mods});
    // Installed once and left installed until destruction, even when every grab is later removed.
    if (!FisFilterInstalled) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        FisFilterInstalled = true;
    }
    return true;
}

void TNQGlobalHotkey::Unregister(int AId)
{
    const X11Handles x = x11Handles();
    // Walks backwards so removeAt does not skip the entry after a removed one.
    for (int i = FGrabs.size() - 1; i >= 0; --i) {
        const Grab g = FGrabs.at(i);
        if (g.id != AId)
            continue;
        // Without a connection the entry is still dropped, though nothing can be ungrabbed.
        if (x.connection) {
            for (quint16 variant : lockVariants(FnumLockMask))
                xcb_ungrab_key(x.connection, g.keycode, x.root, g.mods | variant);
            xcb_flush(x.connection);
        }
        FGrabs.removeAt(i);
    }
}

bool TNQGlobalHotkey::nativeEventFilter(const QByteArray &AEventType, void *AMessage, qintptr *)
{
    if (AEventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(AMessage);
    // The top bit only marks events sent by another client; masking it lets those presses count
    // too.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
    // Lock bits are left out so any Caps or Num Lock state matches, e.g. ControlMask | Mod2Mask
    // reduces to ControlMask; Mod4Mask stays, so a press with it held matches no grab without it.
    const quint16 relevant = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;
    for (const Grab &g : std::as_const(FGrabs)) {
        if (key->detail == g.keycode && (key->state & relevant) == g.mods) {
            emit activated(g.id);
            // True consumes the press, so no other filter sees it.
            return true;
        }
    }
    return false;
}
