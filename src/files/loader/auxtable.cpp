// auxtable.cpp: how a typed name finds a box class: among the loaded classes of "box" (ignoring case),
// and, when none is loaded and the name may be looked for on disk, in an external loaded for it.
#include "kernel/post/post.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/external.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

vorlclass *loaded_box_class(symbol *name) { return class_getifloaded_casefree(_common_symbols->s_box, name); }

// The loaded box class of the name, loading its external first when none is loaded and the name may
// be looked for on disk.
vorlclass *box_class_loading(symbol *name) { return class_findbyname_casefree(_common_symbols->s_box, name); }

object *instance(vorlclass *c, short argc, atom *argv)
{
    return object_new_typed_flags(_common_symbols->s_box, c->name, argc, argv, 0);
}

}  // namespace

object *auxtable_search(long *found, symbol *name, short argc, atom *argv)
{
    if (found)
        *found = 0;
    vorlclass *c = name ? loaded_box_class(name) : nullptr;
    if (!c)
        return nullptr;
    if (found)
        *found = 1;
    return instance(c, argc, argv);
}

object *auxtable_checkname(const char *name, short argc, atom *argv)
{
    vorlclass *c = name ? box_class_loading(gensym(name)) : nullptr;
    return c ? instance(c, argc, argv) : nullptr;
}

symbol *auxtable_checksym(symbol *name)
{
    vorlclass *c = name ? box_class_loading(name) : nullptr;
    return c ? c->name : nullptr;
}

long force_install()
{
    bug("force_install: no longer supported");
    return 0;
}
