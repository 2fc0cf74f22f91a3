#include "X11Window.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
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

}  // namespace

void setApplicationTitle(QWidget& window, const QString& title)
{
    auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x || !x->connection())
        return;
    xcb_connection_t* c = x->connection();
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

std::optional<QMargins> frameOfNewWindow()
{
    auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x || !x->connection())
        return std::nullopt;
    xcb_connection_t* c = x->connection();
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
