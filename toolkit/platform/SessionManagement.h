#pragma once

namespace session {

// Keeps the program running, without session management, when its session manager goes away
// while the program is its client. Qt's X11 platform talks to the manager through libICE and
// leaves libICE's own handling of a broken connection in place, which prints a line and ends
// the program with exit code 1. Call once, after the application object exists.
void outliveTheManager();

}  // namespace session
