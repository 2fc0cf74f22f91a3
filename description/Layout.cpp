/*
 * Lays out description text: indentation by depth, the choice between a one-line block and a line
 * an entry, and the text of each form. objectLines builds a new component's lines by recursion,
 * and blockLines indents each child's lines one step under its header.
 */
#include "Layout.h"
#include "Spelling.h"

namespace desc {

std::string indentation(int depth)
{
    std::string out;
    for (int i = 0; i < depth; ++i)
        out += kIndentStep;
    return out;
}

bool fitsOneLine(const BlockShape& block)
{
    // Depth 0, the top-level block, never fits; a nested block of 6 plain settings does, one of 7
    // does not.
    return block.depth > 0 && !block.insertion && !block.commented && !block.more
        && block.plainSettings <= kMostSettingsOnOneLine;
}

std::string oneLineBody(const std::vector<std::string>& settings)
{
    std::string out;
    for (const std::string& s : settings)
        out.append(" ").append(s);
    // The last space keeps the final setting apart from '}': {"A = 1;"} gives " A = 1; ", and none
    // gives "", so "Head {}".
    return settings.empty() ? out : out + " ";
}

std::string oneLineBlock(std::string_view head, const std::vector<std::string>& settings)
{
    return std::string(head).append(" {").append(oneLineBody(settings)).append("}");
}

std::vector<std::string> blockLines(std::string_view head, const std::vector<std::string>& lines)
{
    std::vector<std::string> out{std::string(head).append(" {")};
    for (const std::string& line : lines)
        out.push_back(std::string(kIndentStep).append(line));
    out.push_back("}");
    return out;
}

std::vector<std::string> objectLines(const Component& object, SmallBlocks small)
{
    std::vector<std::string> body;
    for (const Setting& s : object.settings)
        body.push_back(settingText(s));
    // Depth 1 stands for any nested block; any child sets `more`, so that object takes a line an
    // entry.
    if (small == SmallBlocks::OnOneLine
        && fitsOneLine({.depth = 1, .plainSettings = body.size(), .more = !object.children.empty()}))
        return {oneLineBlock(objectHeader(object), body)};
    for (const Component& child : object.children)
        for (std::string& line : objectLines(child, small))
            body.push_back(std::move(line));
    return blockLines(objectHeader(object), body);
}

}  // namespace desc
