// param_api_box.cpp: the box class "param.api", which answers the description of a parameter of its
// patcher by long name ("getinfo") as a named dictionary, sent as "dictionary <name>" and unregistered
// (and so freed) once it has been sent.
#include "kernel/base/method_cast.h"
#include "parameters/api/parameter_api.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/dictobj.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

struct t_param_api {
    object ob;
    outlet *out;
    symbol *name;
    object *patcher;
};

vorlclass *g_class = nullptr;

void *parameter_api_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_param_api *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    static bool warned = false;
    if (!warned) {
        warned = true;
        object_warn(nullptr, "the param.api object is unsupported and subject to change.");
    }
    x->out = outlet_new(x, nullptr);
    x->name = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : nullptr;
    x->patcher = static_cast<object *>(_common_symbols->s_pound_P->thing);
    return x;
}

void parameter_api_free(t_param_api *) {}

bool named(symbol *s) { return s && s->name[0]; }

void parameter_api_getinfo_message(t_param_api *x, symbol *given)
{
    symbol *name = named(given) ? given : x->name;
    parameter_api_info info{};
    if (!named(name) || parameter_api_getinfo(x->patcher, name, &info) != 0)
        return;
    _dictionary *d = dictionary_new();
    dictionary_appendstring(d, gensym("longname"), name->name);
    dictionary_appendstring(d, gensym("shortname"), info.shortname ? info.shortname->name : "");
    dictionary_appendlong(d, gensym("type"), static_cast<long>(info.type));
    dictionary_appendfloat(d, gensym("min"), info.min);
    dictionary_appendfloat(d, gensym("zaz"), info.zaz);
    symbol *registered = nullptr;
    _dictionary *shared = dictobj_register(d, &registered);
    if (!shared) {
        object_free(d);
        return;
    }
    // The registration holds the dictionary while receivers look it up by name; releasing it after
    // the output unregisters and frees it.
    atom a;
    atom_setsym(&a, registered);
    outlet_anything(x->out, _common_symbols->s_dictionary, 1, &a);
    dictobj_release(shared);
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("param.api", as_method(parameter_api_new), as_method(parameter_api_free),
                             sizeof(t_param_api), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(parameter_api_getinfo_message), "getinfo", AT_SYMBOL_OPT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void parameter_api_init()
{
    static vorlclass *const made = make_class();
    g_class = made;
}
