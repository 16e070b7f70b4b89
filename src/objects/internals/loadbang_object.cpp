// loadbang_object.cpp: the "loadbang" class: the object header and one untyped outlet.
#include "objects/internals/internals.h"

#include <cstring>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loadbang.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"
#include "vorl/atom.h"

namespace {

// Sends bang through one outlet from two handlers: the direct one fires unconditionally, while the
// load-time one first asks loadbang_disabled(). The class must be registered before a box is made,
// because loadbang_new allocates from g_class.
struct t_loadbang {
    object ob;
    outlet *out;
};

vorlclass *g_class = nullptr;

void *loadbang_new()
{
    auto *x = static_cast<t_loadbang *>(object_alloc(g_class));
    if (x)
        x->out = outlet_new(x, nullptr);
    return x;
}

void loadbang_bang(t_loadbang *x) { outlet_bang(x->out); }

void loadbang_loadbang(t_loadbang *x)
{
    // Only the load-time path is gated, so a bang or a double-click still gets through while load
    // bangs are inhibited.
    if (!loadbang_disabled())
        outlet_bang(x->out);
}

void loadbang_assist(t_loadbang *, void *, long, long, char *text)
{
    strncpy_zero(text, " Outputs bang When Patcher Window is Loaded", 512);
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("loadbang", as_method(loadbang_new), nullptr, sizeof(t_loadbang), nullptr, 0);
    class_addmethod(c, as_method(loadbang_loadbang), "loadbang", 0);
    class_addmethod(c, as_method(loadbang_bang), "bang", 0);
    vorl::objects::add_retrigger(c, as_method(loadbang_bang));
    class_addmethod(c, as_method(loadbang_assist), "assist", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void loadbang_initclass()
{
    // The static is initialised on the first call alone, so calling again reuses the class instead
    // of registering a second one.
    static vorlclass *const made = make_class();
    g_class = made;
}
