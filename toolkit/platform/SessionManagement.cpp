#include "SessionManagement.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

namespace session {

namespace {

// libICE's own types, as its headers declare them: a connection is a pointer to its state.
using IceConn = void*;
using IceIOErrorHandler = void (*)(IceConn);
using SetIOErrorHandler = IceIOErrorHandler (*)(IceIOErrorHandler);
using ConnectionNumber = int (*)(IceConn);

ConnectionNumber g_connectionNumber = nullptr;

void onConnectionLost(IceConn connection)
{
    // libICE marks the connection broken once this returns and reads from it no more. Qt still
    // watches its socket, which, at its end, would wake the loop at once and for ever. So the
    // socket's number is given to a socket nobody ever writes to, whose peer stays open to
    // the end: Qt's watch sleeps, and the program goes on as one that no session manages.
    const int fd = g_connectionNumber ? g_connectionNumber(connection) : -1;
    int quiet[2];
    if (fd >= 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, quiet) == 0) {
        ::dup2(quiet[0], fd);
        ::close(quiet[0]);
    }
}

}  // namespace

void outliveTheManager()
{
    // libICE is there only where Qt's platform speaks to a session manager; it is looked up
    // rather than linked, so that a program that has no session loads none of it.
    void* ice = ::dlopen("libICE.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!ice)
        return;
    auto set = reinterpret_cast<SetIOErrorHandler>(::dlsym(ice, "IceSetIOErrorHandler"));
    g_connectionNumber = reinterpret_cast<ConnectionNumber>(::dlsym(ice, "IceConnectionNumber"));
    if (set && g_connectionNumber)
        set(&onConnectionLost);
    ::dlclose(ice);
}

}  // namespace session
