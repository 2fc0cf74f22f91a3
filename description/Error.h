#pragma once

#include "Ast.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace desc {

// Input as a fault message quotes it: cut to a length a person reads at a glance, at a character's
// boundary, with an ellipsis where it was cut. A setting's path may have a hundred thousand parts.
std::string cut(std::string_view text);
// The same in single quotes.
std::string quoted(std::string_view text);

struct Diagnostic {
    SourcePos pos;
    std::string message;

    // "file:line:column: error: message", the form editors and build logs link to.
    std::string toString() const;
};

// Thrown by the reader and by layer merging, which cannot go on past their first fault.
class DescriptionError : public std::runtime_error {
public:
    explicit DescriptionError(Diagnostic d);
    const Diagnostic& diagnostic() const { return m_diagnostic; }

private:
    Diagnostic m_diagnostic;
};

}  // namespace desc
