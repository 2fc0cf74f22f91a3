#pragma once

#include <string>
#include <string_view>

// The title a program gets when it sets none: its file name up to the first '.', every
// character after the first in lower case ("/opt/MY.TOOL.EXE" gives "My"). Where that leaves
// nothing (".hidden.prog"), the file name as it stands.
std::string applicationTitle(std::string_view programPath);

// The program's file as it was started: `argv0`, or where that names no file (a launcher may
// pass an empty one), the file the system ran.
std::string programFile(std::string_view argv0);
