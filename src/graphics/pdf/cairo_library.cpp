// cairo_library.cpp: cairo's calls looked up in the library, loaded once on first need.
#include "graphics/pdf/cairo_library.h"

#include <dlfcn.h>

#include "logging/vorllog.h"

namespace vorl::graphics {

namespace {

// The installed library's run-time name, the one the linker would have recorded.
constexpr const char *library_name = "libcairo.so.2";

const CairoCalls *load()
{
    void *library = dlopen(library_name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "cairo could not be loaded: %s", dlerror());
        return nullptr;
    }
    static CairoCalls calls;
    bool complete = true;
#define VORL_CAIRO_LOOKUP(name)                                                                                        \
    calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(library, "cairo_" #name));                               \
    if (!calls.name) {                                                                                                 \
        vorllogger_log(nullptr, VORLLOG_ERROR, "cairo has no cairo_%s", #name);                                        \
        complete = false;                                                                                              \
    }
    VORL_CAIRO_CALLS(VORL_CAIRO_LOOKUP)
#undef VORL_CAIRO_LOOKUP
    // The library stays loaded to the end of the process: surfaces may outlive any one context.
    return complete ? &calls : nullptr;
}

}  // namespace

const CairoCalls *cairo_calls()
{
    static const CairoCalls *const calls = load();
    return calls;
}

}  // namespace vorl::graphics
