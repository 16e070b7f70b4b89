// object_new.cpp: allocating objects and making them by class name with their arguments.
#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstring>
#include <limits>

#include "kernel/interface/interface_vorlcore.h"
#include "kernel/base/method_cast.h"
#include "kernel/class/class_internal.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/object/object_internal.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/system/pools.h"
#include "logging/vorllog.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// The one way instances come into being. A new instance is one memory block that
// begins with the object header; a superclass constructor running for a subclass gets an instance of
// the subclass (the pending class).
static_assert(sizeof(object) == 4 * sizeof(void *), "the header: method list, magic, inlets, outlets");

namespace {

constexpr int64_t small_header_size = 2 * sizeof(void *);

symbol *fresh_box_key()
{
    static symbol *const key = gensym("##fresh_#B##");
    return key;
}

void *bound_thing(symbol *s) { return std::atomic_ref<void *>(s->thing).load(std::memory_order_acquire); }

// A box object learns the patcher and the box it is being made in, which the box layer binds to "#P"
// and "#B" while it builds a box (a user-interface class is its own box).
void take_place(object *x, const vorlclass *k)
{
    if (void *patcher = bound_thing(_common_symbols->s_pound_P))
        object_obex_store(x, _common_symbols->s_pound_P, static_cast<object *>(patcher));
    if (bound_thing(fresh_box_key()) && !(vorl::class_flags(k) & CLASS_FLAG_UI))
        object_obex_store(x, _common_symbols->s_pound_B, static_cast<object *>(bound_thing(_common_symbols->s_pound_B)));
    std::atomic_ref<void *>(fresh_box_key()->thing).store(nullptr, std::memory_order_release);
}

[[gnu::noinline]] void *walked_block(size_t size)
{
    const auto walked = vorl::system::pool::ScopedSet::walked();
    return sysmem_newptr(size);
}

// The memory of an instance. The object of a box is among the records its sends walk; a
// user-interface object is its own box and mostly read by drawing.
void *instance_block(const vorlclass *k)
{
    const auto size = static_cast<size_t>(k->instance_size);
    const uint64_t flags = vorl::class_flags(k);
    return (flags & CLASS_FLAG_BOX) && !(flags & CLASS_FLAG_UI) ? walked_block(size) : sysmem_newptr(size);
}

bool is_superclass_of(const vorlclass *c, const vorlclass *sub)
{
    for (const vorlclass *s = sub->superclass; s; s = s->superclass)
        if (s == c)
            return true;
    return false;
}

}  // namespace

void *object_alloc(vorlclass *c)
{
    if (!c)
        return nullptr;
    vorlclass *k = c;
    vorlclass *const pending = vorl::pending_class();
    const bool upgraded = pending && is_superclass_of(c, pending);
    if (upgraded) {
        k = pending;
        vorl::set_pending_class(nullptr);
    }
    const int64_t header = k->small_header ? small_header_size : static_cast<int64_t>(sizeof(object));
    // A size below the header would have the header written past the block.
    if (k->instance_size < header)
        return nullptr;
    auto *x = static_cast<object *>(instance_block(k));
    if (!x)
        return nullptr;
    x->method_ptr = k->method_list + 1;
    x->magic = OBJECT_MAGIC;
    if (!k->small_header)
        x->inlets = x->outlets = nullptr;
    // An upgraded instance is zeroed anyway: the superclass constructor that asked for it sets only
    // its own fields.
    if (!(vorl::class_flags(k) & CLASS_FLAG_DONT_ZERO) || upgraded)
        std::memset(reinterpret_cast<char *>(x) + header, 0, static_cast<size_t>(k->instance_size - header));
    if (!vorl::obex::s_initialised.load(std::memory_order_acquire)) {
        vorllogger_log(nullptr, VORLLOG_WARN, "trying to do this too early");
        return x;
    }
    if (k->obex_offset > 0)
        vorl::obex::make_and_place(x);
    else if (k->small_header)
        return x;
    if (vorl::class_flags(k) & CLASS_FLAG_BOX)
        take_place(x, k);
    if (vorl::class_flags(k) & CLASS_FLAG_PARAMETER)
        vorlcore_object_parameter_alloc(x);
    return x;
}

// Making objects by class name. The class is found (and loaded when it is missing
// and may be), then its constructor is called with the arguments as they are, or, for typed
// arguments, as a message to the old-style constructor object so that they are checked and
// converted against the constructor's argument types first.
namespace {

// The class of that name with a constructor entry, or null.
vorlclass *constructible_class(symbol *name_space, symbol *name)
{
    if (!name)
        return nullptr;
    vorlclass *c = class_findbyname(name_space, name);
    return c && c->ctor_entry ? c : nullptr;
}

}  // namespace

void *object_new_imp(symbol *name_space, symbol *name, void *a1, void *a2, void *a3, void *a4, void *a5, void *a6,
                     void *a7, void *a8)
{
    vorlclass *c = constructible_class(name_space, name);
    if (!c || !c->ctor_entry->fn)
        return nullptr;
    return c->ctor_entry->fn(a1, a2, a3, a4, a5, a6, a7, a8);
}

// The interface passes eight values whatever the caller gave, so the words past the caller's last
// argument are read too (and never used by a constructor that takes fewer): the address sanitizer
// would take that read of the caller's frame for an overflow.
__attribute__((no_sanitize("address"))) void *object_new(symbol *name_space, symbol *name, ...)
{
    void *a[8];
    va_list args;
    va_start(args, name);
    for (void *&arg : a)
        arg = va_arg(args, void *);
    va_end(args);
    return object_new_imp(name_space, name, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
}

// A dictionary constructor is handed one dictionary of the new object's whole initial state; a user
// interface class finds it bound to "#D" too while its constructor runs.
namespace {

object *construct_from_dictionary(object *qnew, messlist *entry, vorlclass *c, symbol *name, long ac, atom *av,
                                  long flags)
{
    long made = 0;
    _dictionary *d = object_dictionary_fromnewargs(static_cast<object *>(bound_thing(_common_symbols->s_pound_P)), c,
                                                   ac, av, flags, &made);
    if (!d)
        return nullptr;
    atom a;
    atom_setobj(&a, d);
    const bool ui = vorl::class_flags(c) & CLASS_FLAG_UI;
    std::atomic_ref<void *> bound_d(_common_symbols->s_pound_D->thing);
    void *previous = ui ? bound_d.exchange(d, std::memory_order_acq_rel) : nullptr;
    auto *x = static_cast<object *>(typedmess_fun(qnew, entry, name, 1, &a));
    if (ui)
        bound_d.store(previous, std::memory_order_release);
    if (made)
        object_free(d);
    return x;
}

}  // namespace

_dictionary *object_overriddenprototype(object *patcher, vorlclass *c)
{
    static symbol *const getoverriddenprototype = gensym("getoverriddenprototype");
    if (!patcher || !c || !zgetfn(patcher, getoverriddenprototype))
        return nullptr;
    auto *prototype = static_cast<object *>(object_method(patcher, getoverriddenprototype, class_nameget(c)));
    return prototype && object_classname(prototype) == _common_symbols->s_dictionary
               ? reinterpret_cast<_dictionary *>(prototype)
               : nullptr;
}

object *object_new_typed_flags(symbol *name_space, symbol *name, long ac, atom *av, long flags)
{
    vorlclass *c = constructible_class(name_space, name);
    if (!c)
        return nullptr;
    messlist *entry = c->ctor_entry;
    if (entry->type[0] == AT_DIRECT)
        if (messlist *wrapper = class_typedwrapper_get(c, _common_symbols->s_new))
            entry = wrapper;
    object *qnew = g_vorl_qnewobj.load(std::memory_order_acquire);
    if (!qnew)
        return nullptr;
    if (vorl::class_flags(c) & CLASS_FLAG_NEWDICTIONARY)
        return construct_from_dictionary(qnew, entry, c, name, ac, av, flags);
    return static_cast<object *>(typedmess_fun(qnew, entry, name, ac, av));
}

object *object_new_typed(symbol *name_space, symbol *name, long ac, atom *av)
{
    return object_new_typed_flags(name_space, name, ac, av, 0);
}

object *object_dictionaryarg(long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) != AT_OBJECT)
        return nullptr;
    auto *x = static_cast<object *>(atom_getobj(av));
    return object_classname(x) == _common_symbols->s_dictionary ? x : nullptr;
}

// The initial state of an object of a dictionary constructor: the dictionary it was given, completed
// with its class's defaults, or a new one from its class's prototype (or the one the patcher it goes
// into overrides it with); then the arguments its class reads itself ("stdargs") and "@name value"
// attribute arguments.
namespace {

symbol *s_stdargs()
{
    static symbol *const s = gensym("stdargs");
    return s;
}

// A new starting dictionary. It names the patcher under "#P" whichever prototype it came from: a box
// constructor cannot find its patcher otherwise. The patcher is the dictionary's only by reference.
_dictionary *starting_dictionary(object *patcher, vorlclass *c)
{
    _dictionary *overridden = object_overriddenprototype(patcher, c);
    auto *d = overridden ? static_cast<_dictionary *>(object_clone(reinterpret_cast<object *>(overridden))) : nullptr;
    if (!d)
        d = vorlcore_class_cloneprototype(c);
    if (d && patcher)
        dictionary_appendobject_flags(d, _common_symbols->s_pound_P, patcher, DICTIONARY_ENTRY_BORROWED);
    return d;
}

void read_arguments(_dictionary *d, vorlclass *c, long ac, atom *av, long flags)
{
    const short count = static_cast<short>(std::min<long>(ac, std::numeric_limits<short>::max()));
    method stdargs = class_method(c, s_stdargs());
    if (stdargs && stdargs != vorl::as_method(method_false)) {
        const bool all = (vorl::class_flags(c) & CLASS_FLAG_STDARGS_ALL) || (flags & 1);
        const long read = all ? count : attr_args_offset(count, av);
        vorl::as_fn<long (*)(_dictionary *, symbol *, long, atom *)>(stdargs)(d, class_nameget(c), read, av);
    }
    attr_args_dictionary(d, count, av);
}

}  // namespace

_dictionary *object_dictionary_fromnewargs(object *patcher, vorlclass *c, long ac, atom *av, long flags, long *made)
{
    if (made)
        *made = 0;
    if (!c)
        return nullptr;
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(ac, av));
    // What is copied into the caller's dictionary lies with it: a box's dictionary from a parsed
    // patcher goes back to the system with the rest of the document.
    const auto alongside = vorl::system::pool::ScopedSet::alongside(d);
    if (d) {
        vorlcore_dictionary_copyunique_defaults(d, c);
        --ac;
        ++av;
    } else {
        d = starting_dictionary(patcher, c);
        if (!d)
            return nullptr;
        if (made)
            *made = 1;
    }
    if (ac > 0 && av)
        read_arguments(d, c, ac, av, flags);
    return d;
}

void *object_clone(object *x)
{
    static symbol *const s_object_clone = gensym("object_clone");
    return object_method(x, s_object_clone);
}
