// Calling a shared library that is loaded on first use instead of when the program starts:
// forwarders defined under the library's own names look up its real definitions.
#pragma once

#include <dlfcn.h>

// The definition of the function `name` in the library `handle` (a dlopen handle), looked
// up once; null when the library or the function is missing.
#define TW_LIBRARY_FUNCTION(handle, name)                                                                              \
    ([] {                                                                                                              \
        static const auto real = reinterpret_cast<decltype(&name)>(::dlsym(handle, #name));                            \
        return real;                                                                                                   \
    }())
