/*
 * Watches for the X11 system tray host changing, the tray host being the owner of the
 * _NET_SYSTEM_TRAY_S selection of the default screen. The constructor interns the MANAGER and tray
 * selection atoms on Qt's xcb connection and installs the native event filter only when both
 * exist; a zero FTrayAtom switches everything else off. fcHostWindow asks the server for the
 * selection's current owner, while the filter picks out MANAGER client messages naming that
 * selection and emits hostChanged with the new owner from a later pass of the event loop.
 */
#include "TTrayHostWatcher.h"

#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>
#include <xcb/xcb.h>
// after Qt's headers: Xlib defines macros that clash with them
#include <X11/Xlib.h>

namespace {

// A blocking round trip that creates the atom when it does not exist yet; XCB_ATOM_NONE when no
// reply comes back.
xcb_atom_t fcInternAtom(xcb_connection_t *AConnection, const QByteArray &AName)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(AConnection, 0, quint16(AName.size()), AName.constData());
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(AConnection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

TTrayHostWatcher::TTrayHostWatcher(QObject *AParent) : QObject(AParent)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    auto *connection = x11->connection();
    FConnection = connection;
    // Qt's connection has the root window's structure events selected, which is where a new
    // tray host announces itself with a MANAGER client message.
    const int nScreen = x11->display() ? XDefaultScreen(x11->display()) : 0;
    FManagerAtom = fcInternAtom(connection, "MANAGER");
    FTrayAtom = fcInternAtom(connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(nScreen));
    // Without MANAGER the announcements cannot be recognised, so the watcher stays off.
    if (FManagerAtom == XCB_ATOM_NONE)
        FTrayAtom = 0;
    if (FTrayAtom != 0)
        qGuiApp->installNativeEventFilter(this);
}

TTrayHostWatcher::~TTrayHostWatcher()
{
    if (FTrayAtom != 0 && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

// Each call is a blocking round trip to the server; 0 when the watcher is off or no reply comes.
quint32 TTrayHostWatcher::fcHostWindow() const
{
    if (FTrayAtom == 0)
        return 0;
    auto *connection = static_cast<xcb_connection_t *>(FConnection);
    const xcb_get_selection_owner_cookie_t cookie = xcb_get_selection_owner(connection, FTrayAtom);
    xcb_get_selection_owner_reply_t *reply =
        xcb_get_selection_owner_reply(connection, cookie, nullptr);
    if (!reply)
        return 0;
    const quint32 nOwner = reply->owner;
    std::free(reply);
    return nOwner;
}

bool TTrayHostWatcher::nativeEventFilter(const QByteArray &AEventType, void *AMessage, qintptr *)
{
    if (AEventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(AMessage);
    // 0x7f strips the bit that marks sent events, which is how these announcements arrive.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
    // The MANAGER layout puts the selection in data32[1] and the new owner window in data32[2].
    if (message->type != FManagerAtom || message->format != 32 ||
        message->data.data32[1] != FTrayAtom)
        return false;
    const quint32 nHost = message->data.data32[2];
    // Let Qt handle the same message first; the listeners then see a settled tray.
    QTimer::singleShot(0, this, [this, nHost] { emit hostChanged(nHost); });
    // False leaves the message to the other filters and to Qt.
    return false;
}
