// A session manager for the desktop tests, on libSM's manager side. It takes one client and holds
// with it the conversation a test script tells it, one command at a time, and prints what the
// client answered. The desktops' own managers need a desktop and a user to click through their
// log-out; this one asks nobody and gives up on a client after a bounded wait.
//
//   session_manager COMMANDS [PATIENCE]
//
// COMMANDS is a FIFO (or - for stdin) the script writes to, one command a line:
//   save local|global|both shutdown|checkpoint none|errors|any
//             SaveYourself: that save type, as a log-out or a checkpoint, with that interaction
//             style, never fast. The manager waits for SaveYourselfDone, and follows a
//             checkpoint's with SaveComplete, as a session does.
//   cancel    ShutdownCancelled: the user thought better of logging out.
//   die       Die; the manager waits for the client to go, then ends.
// PATIENCE is how many seconds a client has for each answer: 20 unless given.
//
// Each line on stdout says one thing that happened; a line that starts with two spaces tells
// more about the one before it:
//   listening NETWORK-IDS            the value for SESSION_MANAGER
//   command LINE                     a command, as the manager takes it
//   registered                       the client registered, as a new client
//   previous-id-refused ID           it asked for an id this session never gave
//   interact-request normal|errors   it asked for the user; the manager lets it have them
//   interact-done [cancel-shutdown]
//   phase2-request                   it asked for a second phase; the manager grants it
//   save-yourself-request            it asked for a save of its own
//   save-yourself-done success|failure
//   connection-closed                it ended its session (CloseConnection)
//   connection-lost                  its connection ended without CloseConnection
//   error: ...                       a protocol error, or a connection turned away
//   time-out: ...                    the manager gives up (also said on stderr)
// Exit status: 0 once the client has gone after Die, or when the commands end; 1 when the
// client goes before Die, or nothing can listen; 2 on a time-out; 3 on a bad command.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

// xtrans's switch for a transport, which libICE exports though no header declares it. Without
// it IceListenForConnections opens a TCP port on every interface besides the local socket.
extern "C" int _IceTransNoListen(const char* protocol);

namespace {

using Clock = std::chrono::steady_clock;

struct Client {
    SmsConn sms = nullptr;
    IceConn ice = nullptr;
    bool registered = false;
    bool gone = false;
    bool saveAnswered = false;
    // The save in progress is a checkpoint, which the session confirms with SaveComplete.
    bool checkpoint = false;
};

Client g_client;
int g_patience = 20;
int g_listenerCount = 0;
IceListenObj* g_listeners = nullptr;
// Every open ICE connection by its descriptor, as ICE's connection watch reports them, and a
// count of the changes to them.
std::map<int, IceConn> g_connections;
unsigned g_connectionChanges = 0;
int g_commandFd = -1;
std::string g_commandText;
bool g_commandsEnded = false;

__attribute__((format(printf, 1, 2))) void say(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::putchar('\n');
}

[[noreturn]] void finish(int status)
{
    // Closing a listener removes its socket file.
    if (g_listeners)
        IceFreeListenObjs(g_listenerCount, g_listeners);
    std::fflush(stdout);
    std::exit(status);
}

[[noreturn]] __attribute__((format(printf, 1, 2))) void timeOut(const char* format, ...)
{
    char what[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(what, sizeof what, format, args);
    va_end(args);
    say("time-out: %s", what);
    std::fprintf(stderr, "session_manager: time-out: %s\n", what);
    finish(2);
}

void clientGone()
{
    g_client.sms = nullptr;
    g_client.ice = nullptr;
    g_client.gone = true;
}

std::string propertyText(const SmProp& prop)
{
    // Qt sends a CARD8 as the bytes of an int; its first byte is the value either way.
    if (std::strcmp(prop.type, SmCARD8) == 0 && prop.num_vals > 0 && prop.vals[0].length > 0)
        return std::to_string(*static_cast<unsigned char*>(prop.vals[0].value));
    std::string text;
    for (int i = 0; i < prop.num_vals; ++i) {
        if (i > 0)
            text += ' ';
        const auto* bytes = static_cast<const char*>(prop.vals[i].value);
        for (int j = 0; j < prop.vals[i].length; ++j)
            text += (bytes[j] >= ' ' && bytes[j] != 0x7f) ? bytes[j] : '?';
    }
    return text;
}

// ---- the client's messages -------------------------------------------------------------------

Status onRegisterClient(SmsConn sms, SmPointer, char* previousId)
{
    // This session restores nobody, so no earlier id is one of its own; XSMP has the client
    // register again as a new one.
    if (previousId && *previousId) {
        say("previous-id-refused %s", previousId);
        std::free(previousId);
        return 0;
    }
    std::free(previousId);
    char* id = SmsGenerateClientID(sms);
    if (!id) {
        say("error: no client id could be made");
        return 0;
    }
    const Status replied = SmsRegisterClientReply(sms, id);
    say("registered");
    say("  client id %s", id);
    std::free(id);
    g_client.registered = replied != 0;
    return replied;
}

void onInteractRequest(SmsConn sms, SmPointer, int dialogType)
{
    say("interact-request %s", dialogType == SmDialogError ? "errors" : "normal");
    // Letting it interact shows what the program does with the user's attention, which
    // refusing would hide; a program that shows a dialog then waits for ever, and the save's
    // time-out says so.
    SmsInteract(sms);
    say("  sent Interact");
}

void onInteractDone(SmsConn sms, SmPointer, Bool cancelShutdown)
{
    say(cancelShutdown ? "interact-done cancel-shutdown" : "interact-done");
    if (cancelShutdown) {
        SmsShutdownCancelled(sms);
        say("  sent ShutdownCancelled");
    }
}

const char* saveTypeName(int type)
{
    return type == SmSaveGlobal ? "global" : type == SmSaveLocal ? "local" : "both";
}

const char* styleName(int style)
{
    return style == SmInteractStyleAny ? "any" : style == SmInteractStyleErrors ? "errors" : "none";
}

// The session decides when to save; a client's own request is only reported.
void onSaveYourselfRequest(SmsConn, SmPointer, int saveType, Bool shutdown, int interactStyle,
                           Bool fast, Bool global)
{
    say("save-yourself-request");
    say("  %s, %s, interaction %s%s%s", saveTypeName(saveType),
        shutdown ? "shutdown" : "checkpoint", styleName(interactStyle), fast ? ", fast" : "",
        global ? ", every client" : "");
}

void onSaveYourselfPhase2Request(SmsConn sms, SmPointer)
{
    say("phase2-request");
    // No other client has a first phase to finish.
    SmsSaveYourselfPhase2(sms);
    say("  sent SaveYourselfPhase2");
}

void onSaveYourselfDone(SmsConn sms, SmPointer, Bool success)
{
    say("save-yourself-done %s", success ? "success" : "failure");
    g_client.saveAnswered = true;
    if (g_client.checkpoint) {
        SmsSaveComplete(sms);
        say("  sent SaveComplete");
    }
}

void onCloseConnection(SmsConn sms, SmPointer, int count, char** reasons)
{
    say("connection-closed");
    for (int i = 0; i < count; ++i)
        say("  reason: %s", reasons[i]);
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(sms);
    SmsCleanUp(sms);
    IceSetShutdownNegotiation(ice, False);
    // Inside the dispatch ICE only marks it; IceProcessMessages then says it closed.
    IceCloseConnection(ice);
    clientGone();
}

void onSetProperties(SmsConn, SmPointer, int count, SmProp** props)
{
    for (int i = 0; i < count; ++i) {
        say("  property %s = %s", props[i]->name, propertyText(*props[i]).c_str());
        SmFreeProperty(props[i]);
    }
    std::free(props);
}

void onDeleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i) {
        say("  property %s deleted", names[i]);
        std::free(names[i]);
    }
    std::free(names);
}

void onGetProperties(SmsConn sms, SmPointer)
{
    // Only a restarted client asks, for what it set in a session it was restored from.
    SmsReturnProperties(sms, 0, nullptr);
}

Status onNewClient(SmsConn sms, SmPointer, unsigned long* mask, SmsCallbacks* callbacks,
                   char** failureReason)
{
    if (g_client.sms || g_client.gone) {
        say("error: a second client turned away");
        *failureReason = strdup("this session manager takes one client");
        return 0;
    }
    g_client.sms = sms;
    g_client.ice = SmsGetIceConnection(sms);
    *callbacks = {};
    callbacks->register_client.callback = onRegisterClient;
    callbacks->interact_request.callback = onInteractRequest;
    callbacks->interact_done.callback = onInteractDone;
    callbacks->save_yourself_request.callback = onSaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = onSaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = onSaveYourselfDone;
    callbacks->close_connection.callback = onCloseConnection;
    callbacks->set_properties.callback = onSetProperties;
    callbacks->delete_properties.callback = onDeleteProperties;
    callbacks->get_properties.callback = onGetProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    return 1;
}

// xtrans's names for its Unix-domain sockets; "local" may also be an abstract one.
bool onThisMachine(const char* networkId)
{
    return std::strncmp(networkId, "local/", 6) == 0 || std::strncmp(networkId, "unix/", 5) == 0;
}

// A client authenticates with a cookie that the manager writes to an ICEauthority file for its
// clients to read. This manager listens on a local socket only, for the clients a test starts,
// so it lets in whoever comes through that socket with no cookie, which ICE calls host-based
// authentication (asked once for the connection and once for the session protocol), and turns
// away any other transport. Nothing has to be written, and neither side reads an
// ICEauthority file left by some other session.
Bool letInLocalPeer(char* peer)
{
    if (peer && onThisMachine(peer))
        return True;
    say("error: a connection from %s turned away", peer ? peer : "an unknown peer");
    return False;
}

void onIceError(IceConn, Bool, int offendingMinorOpcode, unsigned long, int errorClass,
                int severity, IcePointer)
{
    say("error: ICE error %d on message %d (%s)", errorClass, offendingMinorOpcode,
        severity == IceCanContinue ? "the connection goes on" : "fatal");
}

void onSmsError(SmsConn, Bool, int offendingMinorOpcode, unsigned long, int errorClass,
                int severity, SmPointer)
{
    say("error: XSMP error %d on message %d (%s)", errorClass, offendingMinorOpcode,
        severity == IceCanContinue ? "the connection goes on" : "fatal");
}

// ICE's own handler exits the process; the loop learns of the error from IceProcessMessages.
void onIceIOError(IceConn) {}

void watchConnection(IceConn ice, IcePointer, Bool opening, IcePointer*)
{
    if (opening)
        g_connections[IceConnectionNumber(ice)] = ice;
    else
        g_connections.erase(IceConnectionNumber(ice));
    ++g_connectionChanges;
}

// ---- the loop --------------------------------------------------------------------------------

void acceptOn(IceListenObj listener)
{
    IceAcceptStatus status;
    // The connection's set-up goes on as its messages come in.
    if (!IceAcceptConnection(listener, &status))
        say("error: a connection could not be accepted (ICE status %d)", status);
}

void processOn(IceConn ice)
{
    const IceProcessMessagesStatus status = IceProcessMessages(ice, nullptr, nullptr);
    if (status == IceProcessMessagesConnectionClosed)
        return;
    if (status == IceProcessMessagesIOError) {
        if (ice == g_client.ice) {
            say("connection-lost");
            SmsCleanUp(g_client.sms);
            clientGone();
        }
    } else if (IceConnectionStatus(ice) != IceConnectRejected) {
        return;
    }
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
}

void readCommands()
{
    char buffer[512];
    const ssize_t n = ::read(g_commandFd, buffer, sizeof buffer);
    if (n > 0)
        g_commandText.append(buffer, static_cast<size_t>(n));
    else if (n == 0 || (errno != EAGAIN && errno != EINTR))
        g_commandsEnded = true;
}

bool takeCommand(std::string& line)
{
    const auto end = g_commandText.find('\n');
    if (end == std::string::npos)
        return false;
    line = g_commandText.substr(0, end);
    g_commandText.erase(0, end + 1);
    return true;
}

// Serves the listeners, the connections and the command channel until `settled` holds, for at
// most `seconds`; false on a time-out.
bool serve(int seconds, const std::function<bool()>& settled)
{
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (!settled()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        std::vector<pollfd> fds;
        for (int i = 0; i < g_listenerCount; ++i)
            fds.push_back({IceGetListenConnectionNumber(g_listeners[i]), POLLIN, 0});
        for (const auto& [fd, ice] : g_connections)
            fds.push_back({fd, POLLIN, 0});
        if (!g_commandsEnded)
            fds.push_back({g_commandFd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), static_cast<int>(left)) < 0) {
            if (errno == EINTR)
                continue;
            std::perror("session_manager: poll");
            finish(1);
        }
        const unsigned polled = g_connectionChanges;
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            // IceProcessMessages blocks until a message comes: once a connection has opened or
            // closed, a descriptor polled may belong to another, so poll again first.
            if (g_connectionChanges != polled)
                break;
            if (i < static_cast<size_t>(g_listenerCount)) {
                acceptOn(g_listeners[i]);
            } else if (fds[i].fd == g_commandFd) {
                readCommands();
            } else if (const auto it = g_connections.find(fds[i].fd); it != g_connections.end()) {
                processOn(it->second);
            }
        }
    }
    return true;
}

// ---- the commands ----------------------------------------------------------------------------

bool wordIndex(const std::string& word, const std::vector<std::string>& words, size_t& index)
{
    for (index = 0; index < words.size(); ++index) {
        if (words[index] == word)
            return true;
    }
    return false;
}

[[noreturn]] void badCommand(const std::string& line)
{
    say("error: no command '%s'", line.c_str());
    std::fprintf(stderr, "session_manager: no command '%s'\n", line.c_str());
    finish(3);
}

void save(const std::string& line, std::istringstream& words)
{
    static const std::vector<std::string> types = {"local", "global", "both"};
    static const std::vector<std::string> kinds = {"checkpoint", "shutdown"};
    static const std::vector<std::string> styles = {"none", "errors", "any"};
    static const int typeValues[] = {SmSaveLocal, SmSaveGlobal, SmSaveBoth};
    static const int styleValues[] = {SmInteractStyleNone, SmInteractStyleErrors,
                                      SmInteractStyleAny};
    std::string type, kind, style, rest;
    size_t t = 0, k = 0, s = 0;
    if (!(words >> type >> kind >> style) || (words >> rest) || !wordIndex(type, types, t) ||
        !wordIndex(kind, kinds, k) || !wordIndex(style, styles, s))
        badCommand(line);
    g_client.saveAnswered = false;
    g_client.checkpoint = k == 0;
    SmsSaveYourself(g_client.sms, typeValues[t], k == 1 ? True : False, styleValues[s], False);
    if (!serve(g_patience, [] { return g_client.saveAnswered || g_client.gone; }))
        timeOut("no SaveYourselfDone within %d s", g_patience);
}

void carryOut(const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "save") {
        save(line, words);
    } else if (command == "cancel" && line == command) {
        SmsShutdownCancelled(g_client.sms);
    } else if (command == "die" && line == command) {
        SmsDie(g_client.sms);
        if (!serve(g_patience, [] { return g_client.gone; }))
            timeOut("the client still connected %d s after Die", g_patience);
        finish(0);
    } else {
        badCommand(line);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A client that has gone must not take the manager with it on the next write.
    std::signal(SIGPIPE, SIG_IGN);
    if (argc < 2 || argc > 3 || (argc == 3 && std::atoi(argv[2]) <= 0)) {
        std::fprintf(stderr, "usage: session_manager COMMANDS [PATIENCE]\n");
        return 3;
    }
    if (argc == 3)
        g_patience = std::atoi(argv[2]);
    g_commandFd = std::strcmp(argv[1], "-") == 0
                      ? STDIN_FILENO
                      : ::open(argv[1], O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (g_commandFd < 0) {
        std::perror(argv[1]);
        return 3;
    }

    IceSetIOErrorHandler(onIceIOError);
    IceSetErrorHandler(onIceError);
    SmsSetErrorHandler(onSmsError);
    char error[256] = "";
    if (!SmsInitialize("five-windows tests", "1", onNewClient, nullptr, letInLocalPeer,
                       sizeof error, error)) {
        std::fprintf(stderr, "session_manager: XSMP: %s\n", error);
        return 1;
    }
    _IceTransNoListen("tcp");
    if (!IceListenForConnections(&g_listenerCount, &g_listeners, sizeof error, error)) {
        std::fprintf(stderr, "session_manager: cannot listen: %s\n", error);
        return 1;
    }
    for (int i = 0; i < g_listenerCount; ++i) {
        char* where = IceGetListenConnectionString(g_listeners[i]);
        const bool local = onThisMachine(where);
        if (!local)
            std::fprintf(stderr, "session_manager: would listen beyond this machine: %s\n", where);
        std::free(where);
        if (!local)
            finish(1);
        IceSetHostBasedAuthProc(g_listeners[i], letInLocalPeer);
    }
    IceAddConnectionWatch(watchConnection, nullptr);
    char* ids = IceComposeNetworkIdList(g_listenerCount, g_listeners);
    say("listening %s", ids);
    std::free(ids);

    // Commands are for a client; the channel's end, with no command left in it, ends the
    // manager, whether a client came or not.
    const auto nothingToDo = [] {
        return g_commandsEnded && g_commandText.find('\n') == std::string::npos;
    };
    if (!serve(g_patience, [&] { return g_client.registered || g_client.gone || nothingToDo(); }))
        timeOut("no client registered within %d s", g_patience);
    // A script's checks between two commands are bounded by its own patience, a few times the
    // client's at most.
    const int scriptPatience = 10 * g_patience;
    for (;;) {
        if (g_client.gone) {
            say("  the client went before Die");
            finish(1);
        }
        if (!g_client.registered || nothingToDo())
            finish(0);
        std::string line;
        bool taken = false;
        if (!serve(scriptPatience, [&] {
                return (taken = takeCommand(line)) || g_commandsEnded || g_client.gone;
            }))
            timeOut("no command within %d s", scriptPatience);
        if (!taken)
            continue;
        say("command %s", line.c_str());
        carryOut(line);
    }
}
