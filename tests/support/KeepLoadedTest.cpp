// Under LeakSanitizer, a library unloaded before the process ends takes the only pointers to its
// blocks with it, and its blocks are then reported as leaks of no module: what Mesa's driver did
// when Qt's Wayland platform terminated EGL. The sanitizer build keeps every library loaded, so
// this process, which loads and unloads such a library, ends with no report.
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: keep_loaded_test LIBRARY\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "keep_loaded_test: %s\n", dlerror());
        return 2;
    }
    auto held = reinterpret_cast<void* (*)()>(dlsym(library, "heldBlock"));
    if (!held || !held()) {
        std::fprintf(stderr, "keep_loaded_test: the library holds no block\n");
        return 2;
    }
    dlclose(library);
    return 0;
}
