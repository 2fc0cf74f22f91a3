#pragma once

#include "Error.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace desc {

// What a description's name becomes in the window's generated C++: the window's kind names a
// class at global scope, derived from the form; the window's own name, a pointer to it at global
// scope; each component, a member of that class; each handler, a member function.
enum class NameRole { WindowClass, Window, Control, Component, Handler };

// Why `name` cannot stand in `role` in the generated code, as a fault's message that quotes it
// ("'int' is a C++ keyword and cannot name a control"), or nothing when it can. `windowClass` is
// the window's kind, the class's own name, or empty where no window is at hand.
std::optional<std::string> nameFault(std::string_view name, NameRole role, std::string_view windowClass);

// The faults of handlers the window's code is said to define, given on formc's command line:
// each is a member function of the window's class like a bound one.
std::vector<Diagnostic> commandLineHandlerFaults(const std::set<std::string>& handlers);

}  // namespace desc
