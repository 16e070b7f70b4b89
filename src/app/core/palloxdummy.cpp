// palloxdummy.cpp: the video extension's placeholder. Patchers send to "pallox" (or "plq") before
// anything of the extension has loaded; the placeholder loads it on the first message and then passes
// every message to the object the extension bound to "pallox".
#include "app/core/palloxdummy.h"

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

vorlclass *s_palloxdummy_class = nullptr;

symbol *pallox() { return gensym("pallox"); }

bool extension_on_search_path()
{
    uint32_t types[16];
    short count = 0;
    typelist_make(types, 0x2, &count);
    char name[VORL_PATH_CHARS] = "plq.matrix";
    short path = 0;
    uint32_t type = 0;
    return locatefile_extended(name, &path, &type, types, count) == 0;
}

void palloxdummy_anything(t_palloxdummy *x, symbol *s, long ac, atom *av)
{
    auto *extension = static_cast<object *>(pallox()->thing);
    if (x->started) {
        if (extension && extension != &x->ob)
            typedmess(extension, s, ac, av);
        return;
    }
    if (!extension_on_search_path())
        return;
    object *instance = static_cast<object *>(object_new_typed(_common_symbols->s_box, gensym("plq.matrix"), 0, nullptr));
    extension = static_cast<object *>(pallox()->thing);
    if (!instance || extension == &x->ob || !extension) {
        error("palloxdummy: could not initialize Pallox");
    } else {
        typedmess(extension, s, ac, av);
        x->started = 1;
    }
    if (instance)
        object_free(instance);
}

}  // namespace

void *palloxdummy_new()
{
    if (void *bound = pallox()->thing)
        return bound;
    auto *x = static_cast<t_palloxdummy *>(object_alloc(s_palloxdummy_class));
    if (x)
        x->started = 0;
    return x;
}

void palloxdummy_initclass()
{
    vorlclass *c = class_new("palloxdummy", vorl::as_method(palloxdummy_new), nullptr, sizeof(t_palloxdummy),
                             nullptr, 0);
    class_addmethod(c, vorl::as_method(palloxdummy_anything), "anything", AT_VARARGS, 0);
    class_register(_common_symbols->s_nobox, c);
    s_palloxdummy_class = c;
}
