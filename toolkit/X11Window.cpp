#include "X11Window.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstring>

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

}  // namespace x11
