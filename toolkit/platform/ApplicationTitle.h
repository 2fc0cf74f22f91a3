#pragma once

#include <string>
#include <string_view>

// The title a program gets when it sets none: its file name up to the first '.', every
// character after the first in lower case ("/opt/MY.TOOL.EXE" gives "My").
std::string applicationTitle(std::string_view programPath);
