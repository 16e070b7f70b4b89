// pcontrol.cpp: the "pcontrol" object. Its messages may come from any thread; each is carried out
// later on the main thread. "enable", "open" and "close" reach the patchers connected to its outlet
// (the subpatchers of boxes below it); the load messages open patcher files by name.
#include "objects/patchercontrol/patchercontrol.h"

#include <string_view>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

struct t_pcontrol {
    object ob;
    outlet *out;
    object *patcher;
};

vorlclass *g_class = nullptr;

void *pcontrol_new(symbol *, long, atom *)
{
    auto *x = static_cast<t_pcontrol *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->out = outlet_new(x, nullptr);
    x->patcher = static_cast<object *>(_common_symbols->s_pound_P->thing);
    return x;
}

// The class the targets' inlets must belong to: that of pcontrol's own patcher.
symbol *target_class(t_pcontrol *x) { return x->patcher ? object_classname(x->patcher) : _common_symbols->s_jpatcher; }

void to_targets(t_pcontrol *x, const char *message, void *a = nullptr, void *b = nullptr)
{
    outlet_msg(x->out, target_class(x), gensym(message), a, b);
}

void enable_now(t_pcontrol *x, symbol *, long ac, atom *av)
{
    const long on = ac > 0 ? static_cast<long>(atom_getlong(av)) : 0;
    const long deep = ac > 1 ? static_cast<long>(atom_getlong(av + 1)) : 0;
    to_targets(x, "setrock", reinterpret_cast<void *>(on), reinterpret_cast<void *>(deep));
}

void open_now(t_pcontrol *x, symbol *, long, atom *) { to_targets(x, "dblclick"); }
void close_now(t_pcontrol *x, symbol *, long, atom *) { to_targets(x, "wclose"); }

// "load", "shroud", "loadunique" and "shroudunique": shown or not, once or again.
void load_now(t_pcontrol *, symbol *s, long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) != AT_SYMBOL)
        return;
    const std::string_view message = s->name;
    const long shown = message.starts_with("load") ? 1 : 0;
    const long unique = message.ends_with("unique") ? 1 : 0;
    nameload_unique(atom_getsym(av)->name, static_cast<short>(ac - 1), av + 1, shown, unique);
}

template <auto Now>
void later(t_pcontrol *x, symbol *s, long ac, atom *av)
{
    defer_low(x, as_method(Now), s, static_cast<short>(ac), av);
}

void pcontrol_assist(t_pcontrol *, void *, long m, long, char *s)
{
    if (s)
        strncpy_zero(s, m == 1 ? " Control Message to Send to Patcher Window" : " Connect to Inlet of Patcher to be Controlled",
                     512);
}

}  // namespace

void pcontrol_initclass()
{
    if (g_class)
        return;
    vorlclass *c = class_new("pcontrol", as_method(pcontrol_new), nullptr, sizeof(t_pcontrol), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(later<enable_now>), "enable", AT_VARARGS, 0);
    class_addmethod(c, as_method(later<close_now>), "close", AT_VARARGS, 0);
    class_addmethod(c, as_method(later<open_now>), "open", AT_VARARGS, 0);
    for (const char *name : {"load", "shroud", "loadunique", "shroudunique"})
        class_addmethod(c, as_method(later<load_now>), name, AT_VARARGS, 0);
    class_addmethod(c, as_method(pcontrol_assist), "assist", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    g_class = c;
}
