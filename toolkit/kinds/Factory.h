#pragma once

#include "description/Blueprint.h"

#include <string_view>

class TComponent;
class TForm;

// How the builder gets each component of a window: a generated window class has one that knows
// only the kinds its window holds, so that a program links no other kind.
using CreateComponent = TComponent* (*)(desc::KindId kind, TForm& form);

// Creates a component of any kind the run time has, owned by the form: controls on its client
// area, the others as its children. Returns nullptr for a kind the run time does not have. What
// a window read at run time is built with.
TComponent* createComponent(desc::KindId kind, TForm& form);
// The same by the kind's name in the table.
TComponent* createComponent(std::string_view kind, TForm& form);
