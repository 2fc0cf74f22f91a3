#pragma once

#include "Ast.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace desc {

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
