/*
 * Parses the text as a whole window, checks it against the handlers it binds, and throws the first
 * fault before resolving it.
 */
#include "ReadBlueprint.h"

#include "Error.h"
#include "Reader.h"
#include "Validate.h"

namespace desc {

Resolved readBlueprint(std::string_view text, const std::string& fileName)
{
    Component window = readWindowComponent(text, fileName);
    const auto faults = validate(window, boundHandlers(window));
    if (!faults.empty())
        throw DescriptionError(faults.front());
    return resolve(std::move(window));
}

}  // namespace desc
