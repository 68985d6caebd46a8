/*
 * Tells whether an X server accepts a connection, by opening one and closing it at once.
 */
#include "NQDisplay.h"

#include <xcb/xcb.h>

bool NQDisplay::fcX11Answers()
{
    xcb_connection_t *conn = xcb_connect(nullptr, nullptr);
    const bool isUp = xcb_connection_has_error(conn) == 0;
    xcb_disconnect(conn);
    return isUp;
}
