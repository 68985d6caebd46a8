#pragma once

#include <xcb/xcb.h>

#include <set>
#include <vector>

#include <sys/types.h>

// The start-up bench's own eye on the X server: it sees when a process's memo windows are
// mapped (not what the program reports), and moves the keyboard focus for the idle figures.
class XWatcher
{
public:
    // Windows at least three quarters of AMemoWidth x AMemoHeight count as memos.
    XWatcher(int AMemoWidth, int AMemoHeight);
    ~XWatcher();
    XWatcher(const XWatcher &) = delete;
    XWatcher &operator=(const XWatcher &) = delete;

    // Starts watching for a new process: memo-sized windows of APid count once mapped.
    void Reset(pid_t APid);

    // Waits until ACount memo windows of the process are mapped; the time of the last map, or
    // 0 on timeout.
    long long WaitForMapped(int ACount, int ATimeoutMs);

    std::vector<xcb_window_t> Mapped() const { return {FMapped.begin(), FMapped.end()}; }

    // No window has the keyboard, and the pointer rests where no memo is.
    void Unfocus();
    void Focus(xcb_window_t AWindow);
    xcb_window_t FocusedWindow();

    xcb_window_t Root() const { return FRoot; }

private:
    xcb_atom_t atom(const char *AName);
    void drain();
    pid_t windowPid(xcb_window_t AWindow);
    bool isMemoSized(xcb_window_t AWindow);
    void mapped(xcb_window_t AWindow);
    void handle(xcb_generic_event_t *AEvent);

    int FMemoWidth;
    int FMemoHeight;
    xcb_connection_t *FConn = nullptr;
    xcb_window_t FRoot = XCB_NONE;
    xcb_atom_t FPidAtom = XCB_NONE;
    pid_t FPid = 0;
    std::set<xcb_window_t> FCandidates;
    std::set<xcb_window_t> FMapped;
    long long FLastMapNs = 0;
};
