#pragma once

#include "toolkit/description/Blueprint.h"

#include <string_view>

class TComponent;
class TForm;

// Creates a component of the named kind, owned by the form: controls on its client area, the
// others as its children. Returns nullptr for a kind the run time does not have.
TComponent* createComponent(desc::KindId kind, TForm& form);
// The same by the registry's name of the kind.
TComponent* createComponent(std::string_view kind, TForm& form);
