/*
 * Reads a window for run time without generated code. boundHandlers gathers the text of every
 * handler setting, recursively through the children. That set is passed to validation as the
 * handlers that exist, so no bound handler is reported missing.
 */
#include "ReadBlueprint.h"

#include "Error.h"
#include "Reader.h"
#include "Validate.h"

#include <set>

namespace desc {

namespace {

void collectHandlers(const Object& o, std::set<std::string>& out)
{
    for (const auto& s : o.settings)
        if (s.value.kind == ValueKind::Handler)
            out.insert(s.value.text);
    for (const auto& child : o.children)
        collectHandlers(child, out);
}

}  // namespace

std::set<std::string> boundHandlers(const Object& window)
{
    std::set<std::string> bound;
    collectHandlers(window, bound);
    return bound;
}

Resolved readBlueprint(std::string_view text, const std::string& fileName)
{
    Object window = readWindow(text, fileName);
    const auto faults = validate(window, boundHandlers(window));
    // Of all the faults, only the first is thrown.
    if (!faults.empty())
        throw DescriptionError(faults.front());
    return resolve(std::move(window));
}

}  // namespace desc
