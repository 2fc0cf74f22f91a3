#include "Writer.h"
#include "Layout.h"

namespace desc {

// Every object a line an entry, however few its settings, so that a window reads as its tree.
std::string write(const Component& window)
{
    std::string out;
    for (const std::string& line : objectLines(window, SmallBlocks::ALineAnEntry))
        out.append(line).append("\n");
    return out;
}

}  // namespace desc
