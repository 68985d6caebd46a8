#!/usr/bin/env python3
"""A StatusNotifierItem watcher and host, and a notification service, for the tray tests.

It runs on the test's private session bus and does what the panels of KDE Plasma, XFCE or
LXQt do with a tray item: it keeps the watcher, registers itself as host, and on command calls
the item's Activate, SecondaryActivate and ContextMenu, reads the exported menu (GetLayout,
AboutToShow) and clicks its items (Event "clicked"). With --notifications it also owns
org.freedesktop.Notifications and reports every Notify call, so a test sees what a
notification daemon would show.

Commands arrive one per line on standard input; every answer and every event is one JSON
object per line on standard output.
"""
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
NOTIFICATIONS = "org.freedesktop.Notifications"
PROPS = "org.freedesktop.DBus.Properties"


def say(**fields):
    sys.stdout.write(json.dumps(fields, ensure_ascii=False) + "\n")
    sys.stdout.flush()


def plain(value):
    """dbus-python values to JSON-friendly ones."""
    if isinstance(value, (dbus.Array, list)):
        if getattr(value, "signature", None) == "y":
            return {"bytes": len(value)}
        return [plain(v) for v in value]
    if isinstance(value, (dbus.Struct, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, dbus.Dictionary):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, dbus.ByteArray) or isinstance(value, bytes):
        return {"bytes": len(value)}
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.Int32, dbus.UInt32, dbus.Int64, dbus.UInt64, dbus.Byte,
                          dbus.Int16, dbus.UInt16)):
        return int(value)
    if isinstance(value, dbus.Double):
        return float(value)
    if isinstance(value, (dbus.String, dbus.ObjectPath, str)):
        return str(value)
    return value


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        self.bus = bus
        self.items = []
        self.name = None
        dbus.service.Object.__init__(self, bus, "/StatusNotifierWatcher")

    def start(self):
        self.name = dbus.service.BusName(WATCHER, self.bus)
        self.RegisterStatusNotifierHost("org.kde.StatusNotifierHost-test")

    def stop(self):
        # A watcher that ends takes its registrations with it.
        self.items = []
        if self.name is not None:
            self.bus.release_name(WATCHER)
            self.name = None

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # Qt passes its service name; others pass an object path on their own connection.
        if service.startswith("/"):
            entry = sender + service
        else:
            entry = service + "/StatusNotifierItem"
        if entry not in self.items:
            self.items.append(entry)
        self.StatusNotifierItemRegistered(entry)
        say(event="item-registered", item=entry, sender=str(sender))

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        self.StatusNotifierHostRegistered()

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemUnregistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    @dbus.service.method(dbus.INTROSPECTABLE_IFACE, in_signature="", out_signature="s",
                         path_keyword="object_path", connection_keyword="connection")
    def Introspect(self, object_path, connection):
        # dbus-python leaves properties out; Qt reads IsStatusNotifierHostRegistered through
        # an interface built from this description, as real watchers give it.
        xml = dbus.service.Object.Introspect(self, object_path, connection)
        declared = ('<property name="RegisteredStatusNotifierItems" type="as" access="read"/>'
                    '<property name="IsStatusNotifierHostRegistered" type="b" access="read"/>'
                    '<property name="ProtocolVersion" type="i" access="read"/>')
        opening = '<interface name="%s">' % WATCHER
        return xml.replace(opening, opening + declared, 1)

    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        return self.GetAll(interface)[prop]

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }


class Notifications(dbus.service.Object):
    def __init__(self, bus):
        self.last_id = 0
        dbus.service.Object.__init__(self, bus, "/org/freedesktop/Notifications")
        self.name = dbus.service.BusName(NOTIFICATIONS, bus)

    @dbus.service.method(NOTIFICATIONS, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, timeout):
        if replaces_id:
            nid = int(replaces_id)
        else:
            self.last_id += 1
            nid = self.last_id
        image = hints.get("image-data")
        say(event="notify", id=nid, app_name=str(app_name), replaces_id=int(replaces_id),
            app_icon=str(app_icon), summary=str(summary), body=str(body),
            actions=[str(a) for a in actions], timeout=int(timeout),
            image=None if image is None else
            {"width": int(image[0]), "height": int(image[1]), "rowstride": int(image[2]),
             "alpha": bool(image[3]), "bits": int(image[4]), "channels": int(image[5]),
             "bytes": len(image[6])},
            hints=sorted(str(k) for k in hints.keys()),
            suppress_sound=bool(hints.get("suppress-sound", False)))
        return dbus.UInt32(nid)

    @dbus.service.method(NOTIFICATIONS, in_signature="u")
    def CloseNotification(self, nid):
        say(event="close-notification", id=int(nid))
        self.NotificationClosed(nid, 3)

    @dbus.service.method(NOTIFICATIONS, out_signature="as")
    def GetCapabilities(self):
        return ["body", "body-markup", "actions"]

    @dbus.service.method(NOTIFICATIONS, out_signature="ssss")
    def GetServerInformation(self):
        return ("sni-testhost", "pinaro-tests", "1", "1.2")

    @dbus.service.signal(NOTIFICATIONS, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass

    @dbus.service.signal(NOTIFICATIONS, signature="us")
    def ActionInvoked(self, nid, action_key):
        pass


class Host:
    def __init__(self, bus, watcher, notifications):
        self.bus = bus
        self.watcher = watcher
        self.notifications = notifications

    def item(self):
        if not self.watcher.items:
            return None, None
        entry = self.watcher.items[-1]
        service, path = entry.split("/", 1)
        return service, "/" + path

    def item_interface(self, interface):
        service, path = self.item()
        if service is None:
            return None
        return dbus.Interface(self.bus.get_object(service, path), interface)

    def menu_interface(self):
        service, path = self.item()
        props = dbus.Interface(self.bus.get_object(service, path), PROPS)
        menu_path = props.Get(ITEM, "Menu")
        return dbus.Interface(self.bus.get_object(service, menu_path), MENU)

    def run(self, words):
        command = words[0]
        if command == "items":
            say(reply=command, items=self.watcher.items)
        elif command in ("activate", "secondary", "context"):
            method = {"activate": "Activate", "secondary": "SecondaryActivate",
                      "context": "ContextMenu"}[command]
            item = self.item_interface(ITEM)
            if item is None:
                say(reply=command, error="no item")
                return
            x, y = int(words[1]), int(words[2])
            # Asynchronous, as panels call: the item's process must not be waited for. Its
            # answer comes once it has handled the call, which tests may wait for.
            getattr(item, method)(dbus.Int32(x), dbus.Int32(y),
                                  reply_handler=lambda: say(event="call-done", method=method),
                                  error_handler=lambda e: say(event="call-error", error=str(e)))
            say(reply=command)
        elif command == "properties":
            service, path = self.item()
            props = dbus.Interface(self.bus.get_object(service, path), PROPS)
            props.GetAll(ITEM, reply_handler=lambda p: say(reply=command, properties=plain(p)),
                         error_handler=lambda e: say(reply=command, error=str(e)))
        elif command == "layout":
            menu = self.menu_interface()

            def shown(revision, layout):
                say(reply=command, revision=int(revision), layout=plain(layout))
            menu.AboutToShow(dbus.Int32(0), reply_handler=lambda _needs_update: menu.GetLayout(
                dbus.Int32(0), dbus.Int32(-1), dbus.Array([], signature="s"),
                reply_handler=shown, error_handler=lambda e: say(reply=command, error=str(e))),
                error_handler=lambda e: say(reply=command, error=str(e)))
        elif command == "about-to-show":
            menu = self.menu_interface()
            menu.AboutToShow(dbus.Int32(int(words[1])),
                             reply_handler=lambda update: say(reply=command),
                             error_handler=lambda e: say(reply=command, error=str(e)))
        elif command == "click":
            menu = self.menu_interface()
            menu.Event(dbus.Int32(int(words[1])), "clicked", dbus.Int32(0, variant_level=1),
                       dbus.UInt32(0), reply_handler=lambda: say(reply=command),
                       error_handler=lambda e: say(reply=command, error=str(e)))
        elif command == "notify-closed":
            self.notifications.NotificationClosed(dbus.UInt32(int(words[1])),
                                                  dbus.UInt32(int(words[2])))
            say(reply=command)
        elif command == "notify-action":
            self.notifications.ActionInvoked(dbus.UInt32(int(words[1])), words[2])
            say(reply=command)
        elif command == "stop-watcher":
            self.watcher.stop()
            say(reply=command)
        elif command == "start-watcher":
            self.watcher.start()
            say(reply=command)
        elif command == "quit":
            say(reply=command)
            GLib.idle_add(loop.quit)
        else:
            say(reply=command, error="unknown command")


def main():
    global loop
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus)
    watcher.start()
    notifications = Notifications(bus) if "--notifications" in sys.argv else None
    host = Host(bus, watcher, notifications)
    loop = GLib.MainLoop()

    def on_input(source, _condition):
        line = source.readline()
        if not line:
            loop.quit()
            return False
        words = line.split()
        if words:
            try:
                host.run(words)
            except dbus.DBusException as error:
                say(reply=words[0], error=str(error))
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_input)
    say(event="ready")
    loop.run()


if __name__ == "__main__":
    main()
