#include "X11Window.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <thread>

namespace x11 {

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    return a;
}

void setProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const QByteArray& data)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 8, static_cast<uint32_t>(data.size()), data.constData());
}

xcb_connection_t* connection()
{
    auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x ? x->connection() : nullptr;
}

// Whether the window manager lists every one of these atoms in _NET_SUPPORTED.
bool managerSupports(xcb_connection_t* c, std::initializer_list<const char*> names)
{
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return false;
    xcb_get_property_reply_t* supported = xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr);
    bool all = supported && supported->format == 32;
    if (all) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported));
        const int n = xcb_get_property_value_length(supported) / 4;
        for (const char* name : names)
            all = all && std::find(atoms, atoms + n, atom(c, name)) != atoms + n;
    }
    std::free(supported);
    return all;
}

}  // namespace

int connectionError()
{
    xcb_connection_t* c = qGuiApp ? connection() : nullptr;
    return c ? xcb_connection_has_error(c) : 0;
}

void setApplicationTitle(QWidget& window, const QString& title)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const auto w = static_cast<xcb_window_t>(window.winId());

    // ICCCM strings are Latin-1; the UTF-8 name is the one current desktops read.
    const QByteArray latin = title.toLatin1();
    QByteArray wmClass = latin;
    wmClass.append('\0').append(latin).append('\0');
    setProperty(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, wmClass);
    setProperty(c, w, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, latin);
    setProperty(c, w, atom(c, "_NET_WM_ICON_NAME"), atom(c, "UTF8_STRING"), title.toUtf8());
    xcb_flush(c);
}

std::optional<QMargins> frameOf(QWidget& window)
{
    xcb_connection_t* c = connection();
    if (!c || !window.internalWinId())
        return std::nullopt;
    const auto w = static_cast<xcb_window_t>(window.internalWinId());

    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    xcb_get_property_reply_t* told = xcb_get_property_reply(c, xcb_get_property(c, 0, w, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    if (told && told->format == 32 && xcb_get_property_value_length(told) == 16) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(told));
        const QMargins frame{int(v[0]), int(v[2]), int(v[1]), int(v[3])};  // left, right, top, bottom
        std::free(told);
        return frame;
    }
    std::free(told);
    // A manager that tells its frame has not told it yet; its frame window may still be
    // anything while it is being set up.
    if (managerSupports(c, {"_NET_FRAME_EXTENTS"}))
        return std::nullopt;

    // No word from the manager: the frame is its window that holds ours, the child of the root
    // above us, measured with its border, which is as much part of the frame as its caption.
    xcb_window_t frame = w;
    for (xcb_window_t current = w;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, current), nullptr);
        if (!tree)
            return std::nullopt;
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            break;
        frame = current = parent;
    }
    if (frame == w)
        return std::nullopt;
    xcb_get_geometry_reply_t* outer = xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr);
    xcb_get_geometry_reply_t* inner = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, frame, 0, 0), nullptr);
    std::optional<QMargins> frameMargins;
    if (outer && inner && at) {
        // Coordinates within the frame start inside its border.
        const int border = outer->border_width;
        const int left = at->dst_x + border;
        const int top = at->dst_y + border;
        const QMargins measured{left, top, outer->width + 2 * border - left - inner->width,
                                outer->height + 2 * border - top - inner->height};
        // A frame still being fitted round the window may not hold it yet.
        if (measured.left() >= 0 && measured.top() >= 0 && measured.right() >= 0 && measured.bottom() >= 0)
            frameMargins = measured;
    }
    std::free(outer);
    std::free(inner);
    std::free(at);
    return frameMargins;
}

bool resizeClient(QWidget& window, const QSize& size)
{
    xcb_connection_t* c = connection();
    if (!c || !window.internalWinId())
        return false;
    // Size alone: the window manager keeps the frame's corner where it is, as north-west
    // gravity says, whatever the frame measures.
    const uint32_t values[] = {uint32_t(std::max(1, size.width())), uint32_t(std::max(1, size.height()))};
    xcb_configure_window(c, static_cast<xcb_window_t>(window.internalWinId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(c);
    return true;
}

bool managerCanMaximize()
{
    xcb_connection_t* c = connection();
    return !c || managerSupports(c, {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
}

std::optional<QMargins> frameOfNewWindow()
{
    xcb_connection_t* c = connection();
    if (!c)
        return std::nullopt;
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !screen)
        return std::nullopt;

    // The question is asked for a window of our own that is never mapped: the frame goes by
    // the window's type, which is the ordinary one for both.
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = probe;
    event.type = request;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);

    // A window manager that knows the request answers at once with a property on the window;
    // one that does not never will, so the wait is short and bounded.
    using namespace std::chrono_literals;
    std::optional<QMargins> frame;
    for (int attempt = 0; attempt < 50 && !frame; ++attempt) {
        auto cookie = xcb_get_property(c, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            frame = QMargins{int(v[0]), int(v[2]), int(v[1]), int(v[3])};  // left, right, top, bottom
        } else {
            std::this_thread::sleep_for(5ms);
        }
        std::free(reply);
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return frame;
}

}  // namespace x11
