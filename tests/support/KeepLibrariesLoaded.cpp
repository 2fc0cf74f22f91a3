// Linked into every executable of the sanitizer build, and only there.
//
// LeakSanitizer checks for leaks when the process ends, and names the library each allocating
// frame lies in by the libraries mapped then. A library unloaded before that is no name at all:
// the graphics driver that Qt's Wayland platform loads through EGL, and unloads when it
// terminates EGL at exit, leaves a block whose stack reads "<unknown module>", which no
// suppression can match and which hides whose leak it is. With dlclose doing nothing, every
// library stays mapped to the end, a leak in a system library is told by that library's name,
// and a leak of ours stays ours.

#include <dlfcn.h>

extern "C" int dlclose(void*)
{
    return 0;
}
