// style_inherit.cpp: reading and writing style attributes: the per-object flags that say which values
// an object holds itself, the resolution of a read through the object's style and its parents, its
// patcher and the global style, the set that keeps a value inherited when it does not change it, and
// the "style" attribute that names an object's style.
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textsizing.h"
#include "patcher/cords/jpatcher_bulkupdate.h"
#include "patcher/model/jpatcher_notify.h"
#include "prefs/styles/style_values.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dynamiccolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/qelem.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

using namespace vorl::prefs;

// A chain longer than this is taken for a cycle and ends the read.
constexpr int max_steps = 64;

symbol *sym(const char *text) { return gensym(text); }
symbol *s_defaultattr() { static symbol *const s = sym("defaultattr"); return s; }
symbol *s_fill() { static symbol *const s = sym("fill"); return s; }

bool has_attr_attr(object *attr, symbol *name)
{
    return attr && object_attr_get(attr, name) != nullptr;
}

// A holder of a read's chain, with whether it is a style record learnt once.
struct Holder {
    object *ob;
    t_style *style;  // the holder itself when it is a style record, else null
};

Holder holder_of(object *x) { return {x, is_style(x) ? reinterpret_cast<t_style *>(x) : nullptr}; }

// Whether the holder keeps a value of the attribute for the object being read.
bool holds_value(const Holder &h, symbol *attribute, object *x)
{
    if (!h.style)
        return (inheritab_getflags(h.ob, attribute) & INHERITAB_FLAG_OWN) != 0;
    if (h.style == style_getglobal())
        return true;
    long ac = 0;
    atom *av = nullptr;
    return style_defines(h.style, attribute) &&
           (!h.style->multi || style_peekvalue(h.style, attribute, object_classname(x), ac, av));
}

// The value a holder that is no style record keeps itself.
long read_own(object *holder, object *attr, long *ac, atom **av)
{
    if (has_attr_attr(attr, s_fill()))
        return object_style_fill_getvalueof(holder, reinterpret_cast<_attr *>(attr)->name, ac, av);
    // A holder's attribute that is no style attribute reads through its own getter as it stands.
    using getter_fn = long (*)(object *, object *, long *, atom **);
    const method get = reads_through_styles(attr) ? own_getter(attr) : reinterpret_cast<_attr *>(attr)->getter;
    return reinterpret_cast<getter_fn>(get)(holder, attr, ac, av);
}

// The next object of the chain after the holder's own style chain: the object's patcher, the
// patcher's style override or the global style, a style's parent record.
object *chain_parent(object *chain, object *x)
{
    static symbol *const getparent = sym("style_getparent");
    object *parent = nullptr;
    if (method m = zgetfn(chain, getparent)) {
        using parent_fn = long (*)(object *, object *, object **);
        if (reinterpret_cast<parent_fn>(m)(chain, x, &parent) != 0)
            return nullptr;
        return parent;
    }
    if (is_patcher(chain))
        return &style_getglobal()->ob;
    return box_patcher(chain);
}

// The record of the style the holder names (a style record's parent, any other object's "style"),
// found from the holder: a style record finds it in its context.
t_style *named_record(const Holder &h)
{
    symbol *name = nullptr;
    if (h.style)
        name = h.style->parentstyle;
    else if (object_obex_lookupsym(h.ob, _common_symbols->s_style, &name) != 0)
        return nullptr;
    if (!name || !*name->name)
        return nullptr;
    return style_lookup(h.style ? h.style->context : h.ob, name);
}

void defer_set(object *x, symbol *attribute, long ac, atom *av);

}  // namespace

long inheritab_getflags(object *x, symbol *attribute)
{
    if (t_inheritab *table = inheritab_get(x, false)) {
        long flags = 0;
        hashtab_lookuplong(table->flags, attribute, &flags);
        return flags;
    }
    if (x && object_attr_attr_getlong(x, attribute, s_defaultattr())) {
        const long is_default = reinterpret_cast<long>(object_method(x, s_defaultattr(), attribute));
        return is_default ? 0 : INHERITAB_FLAG_OWN;
    }
    return 0;
}

void inheritab_setflag(object *x, symbol *attribute, long bits, long set, long notify)
{
    t_inheritab *table = inheritab_get(x, false);
    if (!table && x && object_attr_attr_getlong(x, attribute, s_defaultattr())) {
        if (bits & INHERITAB_FLAG_OWN)
            object_method(x, sym("setdefaultattr"), attribute, reinterpret_cast<void *>(set ? 0L : 1L),
                          reinterpret_cast<void *>(notify));
        return;
    }
    if (!table && is_style(x))
        table = inheritab_get(x, true);
    if (!table)
        return;
    if (!table->flags)
        table->flags = hashtab_new(3);
    long flags = 0;
    hashtab_lookuplong(table->flags, attribute, &flags);
    flags = set ? (flags | bits) : (flags & ~bits);
    if (flags)
        hashtab_storelong(table->flags, attribute, flags);
    else
        hashtab_chuckkey(table->flags, attribute);
    if (notify)
        object_notify(x, _common_symbols->s_attr_modified, object_attr_get(x, attribute));
}

long object_attr_getinherited(object *x, symbol *attribute)
{
    return (inheritab_getflags(x, attribute) & INHERITAB_FLAG_OWN) ? 0 : 1;
}

void object_attr_setinherited(object *x, symbol *attribute, long inherited, long notify)
{
    inheritab_setflag(x, attribute, INHERITAB_FLAG_OWN, inherited ? 0 : 1, notify);
}

long object_attr_allinherited(object *x)
{
    t_inheritab *table = inheritab_get(x, false);
    if (!table)
        return 0;
    long count = 0;
    symbol **names = nullptr;
    hashtab_getkeys(table->flags, &count, &names);
    bool all = true;
    for (long i = 0; i < count && all; ++i) {
        long flags = 0;
        hashtab_lookuplong(table->flags, names[i], &flags);
        all = !(flags & INHERITAB_FLAG_OWN) || names[i] == _common_symbols->s_style || names[i] == sym("parentstyle");
    }
    sysmem_freeptr(names);
    return all ? 1 : 0;
}

long object_attr_style_isdefault(object *x, symbol *attribute)
{
    if (object_attr_getinherited(x, attribute))
        return 1;
    const std::vector<atom> own = attribute_value(x, attribute);
    inheritab_setflag(x, attribute, INHERITAB_FLAG_OWN, 0, 0);
    const std::vector<atom> inherited = attribute_value(x, attribute);
    inheritab_setflag(x, attribute, INHERITAB_FLAG_OWN, 1, 0);
    return values_equal(own, inherited) ? 1 : 0;
}

void object_style_init(object *x)
{
    if (x && object_attr_get(x, _common_symbols->s_style))
        inheritab_get(x, true);
}

long object_hasstyle(object *x) { return inheritab_get(x, false) ? 1 : 0; }

void jpatcher_initstyle(object *patcher)
{
    if (!patcher)
        return;
    inheritab_get(patcher, true);
    object_obex_storesym(patcher, _common_symbols->s_style, _common_symbols->s_empty);
    object_obex_storelong(patcher, sym("__pastingstyles__"), 0);
}

void object_attr_style_process(object *x, _dictionary *d)
{
    long ac = 0;
    atom *av = nullptr;
    if (x && d && object_attr_get(x, _common_symbols->s_style) &&
        dictionary_getatoms(d, _common_symbols->s_style, &ac, &av) == 0 && ac > 0)
        object_attr_setvalueof(x, _common_symbols->s_style, ac, av);
}

long object_style_getter(object *x, void *attrp, long *ac, atom **av)
{
    static symbol *const stylemap = sym("stylemap");
    auto *attr = static_cast<_attr *>(attrp);
    symbol *n = attr->name;
    symbol *m = n;
    const bool own = (inheritab_getflags(x, n) & INHERITAB_FLAG_OWN) != 0;
    if (!own) {
        symbol *mapped = object_attr_getsym(attr, stylemap);
        if (mapped && *mapped->name)
            m = mapped;
    }
    Holder holder = holder_of(x);
    object *chain = x;
    // Any other object's own flag, and its attribute, are known already unless the name is mapped.
    bool holds = m == n && !holder.style ? own : holds_value(holder, m, x);
    for (int steps = 0; steps < max_steps; ++steps) {
        // Whether the holder keeps a value is cheaper to learn than whether it has the attribute.
        object *held = !holds ? nullptr
                       : holder.ob == x && m == n ? static_cast<object *>(attrp)
                                                  : static_cast<object *>(object_attr_get(holder.ob, m));
        if (held) {
            if (holder.style)
                return style_readvalue(holder.style, m, n, object_classname(x), ac, av, x);
            return read_own(holder.ob, held, ac, av);
        }
        if (t_style *next = named_record(holder); next && &next->ob != holder.ob) {
            holder = {&next->ob, next};
            holds = holds_value(holder, m, x);
            continue;
        }
        object *parent = chain_parent(chain, x);
        if (!parent || parent == chain)
            return -1;
        holder = holder_of(parent);
        chain = parent;
        holds = holds_value(holder, m, x);
    }
    return -1;
}

namespace {

void apply_set(object *x, symbol *name, long ac, atom *av)
{
    static symbol *const dynamiccolor_default = sym("dynamiccolor_default");
    auto *attr = static_cast<object *>(object_attr_get(x, name));
    if (!attr)
        return;
    if (ac == 1 && atom_gettype(av) == AT_SYMBOL && has_attr_attr(attr, dynamiccolor_default) &&
        object_attr_dynamiccolor_setsym_setup(x, name, ac, av))
        return;
    if (has_attr_attr(attr, s_fill()) && !is_style(x)) {
        object_style_fill_setvalueof(x, name, ac, av);
        return;
    }
    using setter_fn = long (*)(object *, object *, long, atom *);
    const auto set = reinterpret_cast<setter_fn>(own_setter(attr));
    if (inheritab_getflags(x, name) & INHERITAB_FLAG_OWN) {
        set(x, attr, ac, av);
        return;
    }
    // Setting the value an attribute inherits leaves it inherited. While the setter runs the value is
    // the object's own, so that what the setter reads back (a box measuring its new font) is the new one.
    const std::vector<atom> inherited = attribute_value(x, name);
    inheritab_setflag(x, name, INHERITAB_FLAG_OWN, 1, 0);
    set(x, attr, ac, av);
    if (values_equal(inherited, std::vector<atom>(av, av + ac)))
        inheritab_setflag(x, name, INHERITAB_FLAG_OWN, 0, 0);
}

void deferred_set(object *x, symbol *name, long ac, atom *av)
{
    apply_set(x, name, ac, av);
    if (ac == 1 && atomisdictionary(av))
        object_free(atom_getobj(av));
}

void defer_set(object *x, symbol *attribute, long ac, atom *av)
{
    defer(x, vorl::as_method(deferred_set), attribute, static_cast<short>(ac), av);
}

}  // namespace

long object_style_setter(object *x, void *attrp, long ac, atom *av)
{
    auto *attr = static_cast<_attr *>(attrp);
    if (ac < 1 || !av)
        return 0;
    if (systhread_ismainthread()) {
        apply_set(x, attr->name, ac, av);
        return 0;
    }
    // Another thread's set completes on the main thread; a fill travels as a copy.
    if (ac == 1 && atomisdictionary(av)) {
        atom copy;
        atom_setobj(&copy, dictionary_clone(static_cast<_dictionary *>(atom_getobj(av))));
        defer_set(x, attr->name, 1, &copy);
        return 0;
    }
    defer_set(x, attr->name, ac, av);
    return 0;
}

namespace vorl::prefs {

long object_style_setname(object *x, void *, long ac, atom *av)
{
    const auto *cs = _common_symbols;
    symbol *name = ac > 0 && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : cs->s_empty;
    symbol *current = nullptr;
    object_obex_lookupsym(x, cs->s_style, &current);
    if (name == cs->s_empty && (!current || current == cs->s_empty))
        return 0;
    t_jbox *box = class_is_box(object_class(x)) && !is_patcher(x) && box_patcher(x) ? reinterpret_cast<t_jbox *>(x)
                                                                                      : nullptr;
    // A box being made names its style before its own values are set, and its dictionary names it
    // again with them: the second time must not make those values inherited.
    if (box && !(box->boxstate & JBOX_STATE_READY) && name == current)
        return 0;
    t_jboxfontchange sizes{};
    if (box)
        jbox_prepareforfontchanges(box, &sizes);
    object_obex_storesym(x, cs->s_style, name);
    if (style_lookup(x, name)) {
        for (symbol *attribute : style_attribute_names(x)) {
            inheritab_setflag(x, attribute, INHERITAB_FLAG_OWN, 0, 0);
            object_notify(x, cs->s_attr_modified, object_attr_get(x, attribute));
        }
    }
    inheritab_setflag(x, cs->s_style, INHERITAB_FLAG_OWN, 1, 1);
    if (box) {
        jbox_updatesizeafterfontchanges(box, &sizes);
    } else if (is_patcher(x)) {
        jpatcher_redraw(reinterpret_cast<_jpatcher *>(x));
        jpatcher_updatelines(reinterpret_cast<_jpatcher *>(x));
    }
    return 0;
}

}  // namespace vorl::prefs
