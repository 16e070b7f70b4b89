// video_worlds.cpp: the stand-in video worlds: a name and a frame rate, nothing drawn.
#include "objects/outside/video_worlds.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

// Registers two box classes that share one struct, one constructor template and one set of
// attributes, and differ only in name and class pointer. A new world starts with defaults, which
// its creation arguments may then replace.
struct t_videoworld {
    object ob;
    symbol *name;        // "" until set
    double running_fps;  // made up
};

vorlclass *s_world = nullptr, *s_pworld = nullptr;

// Takes the address of the class pointer, not its value: the constructor is passed to make while
// that pointer is still null, and reads it only when a world is created.
template <vorlclass **kind>
void *world_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_videoworld *>(object_alloc(*kind));
    if (!x)
        return nullptr;
    x->name = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : _common_symbols->s_empty;
    x->running_fps = vorl::objects::kMadeUpFrameRate;
    // Comes after the defaults, so an argument such as "@running_fps 30" replaces the 60.
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

vorlclass *make(const char *name, method maker)
{
    vorlclass *c = class_new(name, maker, nullptr, sizeof(t_videoworld), nullptr, AT_VARARGS, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("name", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                            offsetof(t_videoworld, name))));
    class_addattr(c, static_cast<object *>(attr_offset_new("running_fps", _common_symbols->s_float64, 0, nullptr,
                                                            nullptr, offsetof(t_videoworld, running_fps))));
    class_register(gensym("box"), c);
    return c;
}

}  // namespace

void video_worlds_initclass()
{
    using vorl::as_method;
    // Testing one pointer is enough, since both are set in the same call.
    if (s_world)
        return;
    s_world = make("plq.world", as_method(world_new<&s_world>));
    s_pworld = make("plq.pworld", as_method(world_new<&s_pworld>));
}
