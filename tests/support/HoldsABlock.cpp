// A library that keeps a block for as long as it is loaded, as a graphics driver keeps its state:
// only its own data points at the block.
#include <cstdlib>

namespace {

struct Held {
    void* block = std::malloc(128);
} g_held;

}  // namespace

extern "C" void* heldBlock()
{
    return g_held.block;
}
