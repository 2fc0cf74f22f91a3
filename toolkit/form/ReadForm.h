#pragma once

#include "TForm.h"

#include <memory>
#include <string>
#include <string_view>

// Reads description text, checks and resolves it, and builds its window, hidden; nothing of the
// text stays. Handlers it binds do nothing, as no window class defines them. Throws
// DescriptionError, with the place, at the first fault. Only code that builds windows from text
// links the description reader and every kind.
std::unique_ptr<TForm> readForm(TComponent* owner, std::string_view text, const std::string& fileName = "description");
