#include "DisplayConnection.h"

#include "X11Window.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace display {

namespace {

struct Held {
    QtMsgType type;
    QByteArray category;
    QString message;
};

QtMessageHandler g_previousHandler = nullptr;
std::string g_program;
Plan g_plan;
bool g_starting = false;
// What Qt says while it starts its platform, held until it is known whether a platform started.
std::vector<Held> g_held;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= list.size()) {
        const std::size_t to = std::min(list.find(';', from), list.size());
        if (to > from)
            parts.push_back(list.substr(from, to - from));
        from = to + 1;
    }
    return parts;
}

// What opening one platform means to a person, by the name Qt knows it by.
std::string whatIsOpened(const std::string& platform)
{
    // A platform's options follow its name after a colon.
    const std::string name = platform.substr(0, platform.find(':'));
    if (name == "xcb") {
        const std::string x = environment("DISPLAY");
        return x.empty() ? "an X display (DISPLAY is not set)" : "display " + x;
    }
    if (name.starts_with("wayland")) {
        // libwayland's own default when the variable is not set.
        const std::string w = environment("WAYLAND_DISPLAY");
        return "Wayland display " + (w.empty() ? std::string("wayland-0") : w);
    }
    return "the Qt platform '" + name + "'";
}

[[noreturn]] void endSaying(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", g_program.c_str(), what.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// Why libxcb closed a connection, for each of its reasons but the server going away.
const char* closedBecause(int error)
{
    switch (error) {
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED: return "it lacks an extension the program needs";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT: return "there was not enough memory";
    case XCB_CONN_CLOSED_REQ_LEN_EXCEED: return "a request was longer than the server accepts";
    case XCB_CONN_CLOSED_PARSE_ERR: return "the display's name could not be read";
    case XCB_CONN_CLOSED_INVALID_SCREEN: return "the display has no such screen";
    case XCB_CONN_CLOSED_FDPASSING_FAILED: return "passing a file descriptor failed";
    default: return "of an error it did not name";
    }
}

// Ends the program if its X connection is broken: quietly with 0 when the server went away, as a
// plain X session's does at log-off, where every window went with it and nothing is left to
// close; otherwise with what happened.
void endIfTheXConnectionIsBroken()
{
    const int error = x11::connectionError();
    if (error == 0)
        return;
    if (error == XCB_CONN_ERROR)
        std::_Exit(0);
    endSaying(std::string("the X server closed the connection because ") + closedBecause(error));
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_starting) {
        // Qt ends a start where no platform could be initialised with a fatal message whose
        // advice (reinstall the application) is wrong here, and then aborts as if it crashed.
        if (type == QtFatalMsg)
            endSaying("cannot open " + g_plan.tried);
        g_held.push_back({type, QByteArray(context.category ? context.category : ""), message});
        return;
    }
    // Qt's X11 platform says this, and then ends the process with exit code 1, when it finds its
    // connection broken. Whatever else fails in the moment the connection breaks (a paint's
    // shared memory, a reply) is the same ending, told sooner.
    endIfTheXConnectionIsBroken();
    // Qt's Wayland platform, when the compositor has gone: the session has ended.
    if (message.startsWith(QLatin1String("The Wayland connection broke")))
        std::_Exit(0);
    if (message.startsWith(QLatin1String("The Wayland connection experienced a fatal error")))
        endSaying("the Wayland compositor closed the connection: " + message.section(QLatin1Char(':'), 1).trimmed().toStdString());
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

}  // namespace

Plan choosePlatform()
{
    std::string platforms = environment("QT_QPA_PLATFORM");
    if (platforms.empty()) {
        if (!environment("DISPLAY").empty())
            platforms = "xcb";
        if (!environment("WAYLAND_DISPLAY").empty())
            platforms += platforms.empty() ? "wayland" : ";wayland";
        if (platforms.empty())
            return {};
        ::setenv("QT_QPA_PLATFORM", platforms.c_str(), 1);
    }
    Plan plan;
    for (const std::string& p : split(platforms)) {
        if (plan.first.empty())
            plan.first = p.substr(0, p.find(':'));
        plan.tried += (plan.tried.empty() ? "" : ", nor ") + whatIsOpened(p);
    }
    return plan;
}

void watch(const std::string& program, const Plan& plan)
{
    g_program = program;
    g_plan = plan;
    if (plan.tried.empty())
        endSaying("cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    g_starting = true;
    g_previousHandler = qInstallMessageHandler(handle);
}

void started()
{
    g_starting = false;
    // After a fallback, what Qt said of the platform it could not start is no concern of the
    // person's: the program runs on the next one.
    const bool fellBack = QGuiApplication::platformName().toStdString() != g_plan.first;
    std::vector<Held> held;
    held.swap(g_held);
    for (const Held& h : held) {
        if (fellBack && (h.category == "qt.qpa.plugin" || h.category == "qt.qpa.xcb"))
            continue;
        const QMessageLogContext context(nullptr, 0, nullptr, h.category.constData());
        handle(h.type, context, h.message);
    }
}

}  // namespace display
