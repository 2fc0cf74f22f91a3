#pragma once

#include <string>

namespace display {

// What the program will try to open, in the order Qt tries it: "display :0", "Wayland display
// wayland-0", or a platform the user named. Empty when there is nothing to try.
struct Plan {
    std::string tried;
    std::string first;  // the platform Qt tries first, by its name
};

// Chooses Qt's platform from the session the program finds itself in, unless the user chose one
// in the environment. A Wayland session with XWayland runs the program as an X client, where
// the window's place, its outer size and the rest of what the desktop shows can be told as they
// are stored; the Wayland display comes next, for a session whose XWayland has gone. Call
// before the application object exists.
Plan choosePlatform();

// Holds the connection to the ways a person expects it to end, from before the application
// object exists until the process ends:
// - no platform starts: one line on standard error naming what was tried, and exit code 1, where
//   Qt would give advice about reinstalling and abort;
// - the display's server goes away (end of file or an I/O error on the connection): the session
//   has ended, and the program ends with exit code 0 and says nothing;
// - the server closes the connection for any other reason (a request longer than it accepts):
//   one line that says so, and exit code 1.
// `program` names the program in what it says.
void watch(const std::string& program, const Plan& plan);

// The platform is up: what Qt said while it tried platforms that did not start is dropped, and
// whatever else it said is passed on as usual.
void started();

}  // namespace display
