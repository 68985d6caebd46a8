/*
 * Watches the X server for top-level windows of one process and records when memo-sized ones are
 * mapped. The constructor selects substructure notifications on the root, so each new top-level
 * window arrives in handle as a create event. handle then listens on that window itself and files
 * it as a candidate. A map event, or a window already mapped when seen, goes through mapped, which
 * keeps the window only if its _NET_WM_PID equals the process given to Reset and its size passes
 * isMemoSized. WaitForMapped pumps the connection until enough windows are kept; Reset must come
 * before each launch.
 */
#include "XWatcher.h"

#include "NQBenchMeasure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <poll.h>

using NQBenchMeasure::monotonicNs;

XWatcher::XWatcher(int AMemoWidth, int AMemoHeight)
    : FMemoWidth(AMemoWidth), FMemoHeight(AMemoHeight)
{
    FConn = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(FConn)) {
        std::fprintf(stderr, "no X display\n");
        // Without a display nothing can be watched, so the whole bench stops here.
        std::exit(1);
    }
    FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConn)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(FConn, FRoot, XCB_CW_EVENT_MASK, &mask);
    // Interned once, because windowPid asks for this property on every candidate window.
    FPidAtom = atom("_NET_WM_PID");
    xcb_flush(FConn);
}

XWatcher::~XWatcher()
{
    xcb_disconnect(FConn);
}

void XWatcher::Reset(pid_t APid)
{
    // Queued events of the previous launch are dropped before the sets are cleared, so none of its
    // windows become candidates of the new process.
    drain();
    FPid = APid;
    FMapped.clear();
    FCandidates.clear();
    FLastMapNs = 0;
}

long long XWatcher::WaitForMapped(int ACount, int ATimeoutMs)
{
    const long long deadline = monotonicNs() + ATimeoutMs * 1000000LL;
    while (int(FMapped.size()) < ACount) {
        const long long left = (deadline - monotonicNs()) / 1000000;
        if (left <= 0)
            return 0;
        pollfd pfd{xcb_get_file_descriptor(FConn), POLLIN, 0};
        // Waits at most 50 ms per round, so the deadline is checked at least that often even when
        // no event comes.
        poll(&pfd, 1, int(std::min<long long>(left, 50)));
        // Handles everything already read without blocking; each event is freed after handling.
        while (xcb_generic_event_t *ev = xcb_poll_for_event(FConn)) {
            handle(ev);
            std::free(ev);
        }
    }
    return FLastMapNs;
}

void XWatcher::Unfocus()
{
    xcb_set_input_focus(FConn, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_CURRENT_TIME);
    xcb_warp_pointer(FConn, XCB_NONE, FRoot, 0, 0, 0, 0, 1270, 5);
    xcb_flush(FConn);
}

void XWatcher::Focus(xcb_window_t AWindow)
{
    xcb_set_input_focus(FConn, XCB_INPUT_FOCUS_POINTER_ROOT, AWindow, XCB_CURRENT_TIME);
    xcb_flush(FConn);
}

xcb_window_t XWatcher::FocusedWindow()
{
    xcb_get_input_focus_reply_t *r =
        xcb_get_input_focus_reply(FConn, xcb_get_input_focus(FConn), nullptr);
    const xcb_window_t w = r ? r->focus : XCB_NONE;
    std::free(r);
    return w;
}

xcb_atom_t XWatcher::atom(const char *AName)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        FConn, xcb_intern_atom(FConn, 0, uint16_t(strlen(AName)), AName), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_NONE;
    std::free(r);
    return a;
}

void XWatcher::drain()
{
    xcb_flush(FConn);
    while (xcb_generic_event_t *ev = xcb_poll_for_event(FConn))
        std::free(ev);
}

pid_t XWatcher::windowPid(xcb_window_t AWindow)
{
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        FConn, xcb_get_property(FConn, 0, AWindow, FPidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    pid_t pid = 0;
    // Only a single 32-bit value is accepted; anything else leaves 0, which never equals a
    // launched child's pid.
    if (r && xcb_get_property_value_length(r) == 4)
        pid = pid_t(*static_cast<uint32_t *>(xcb_get_property_value(r)));
    std::free(r);
    return pid;
}

bool XWatcher::isMemoSized(xcb_window_t AWindow)
{
    xcb_get_geometry_reply_t *g =
        xcb_get_geometry_reply(FConn, xcb_get_geometry(FConn, AWindow), nullptr);
    // The tray icon, tooltips and helper windows are far smaller than a memo.
    const bool is = g && g->width >= FMemoWidth * 3 / 4 && g->height >= FMemoHeight * 3 / 4;
    std::free(g);
    return is;
}

void XWatcher::mapped(xcb_window_t AWindow)
{
    // Only windows seen being created count, and a window already kept is skipped so a later remap
    // cannot move FLastMapNs.
    if (!FCandidates.count(AWindow) || FMapped.count(AWindow))
        return;
    // The time is taken before the two server round trips below, so their latency is not added to
    // the measured start-up.
    const long long now = monotonicNs();
    if (windowPid(AWindow) != FPid || !isMemoSized(AWindow))
        return;
    FMapped.insert(AWindow);
    FLastMapNs = now;
}

void XWatcher::handle(xcb_generic_event_t *AEvent)
{
    // The high bit marks events sent by another client; masking it lets those match the same
    // cases.
    switch (AEvent->response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
        auto *ev = reinterpret_cast<xcb_create_notify_event_t *>(AEvent);
        // Only direct children of the root are top-level windows of a program.
        if (ev->parent != FRoot)
            return;
        // Watch the window itself: once the window manager reparents it, its map is
        // reported only to those who listen on the window.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(FConn, ev->window, XCB_CW_EVENT_MASK, &mask);
        FCandidates.insert(ev->window);
        xcb_get_window_attributes_reply_t *a = xcb_get_window_attributes_reply(
            FConn, xcb_get_window_attributes(FConn, ev->window), nullptr);
        // Catches a window mapped between its creation and the moment its own event mask was set.
        const bool isMapped = a && a->map_state != XCB_MAP_STATE_UNMAPPED;
        std::free(a);
        if (isMapped) // mapped before we listened
            mapped(ev->window);
        return;
    }
    case XCB_MAP_NOTIFY:
        mapped(reinterpret_cast<xcb_map_notify_event_t *>(AEvent)->window);
        return;
    default:
        return;
    }
}
