// paraminfoprovider.cpp: the class "paraminfoprovider": a client that lists the working parameters of
// a patcher's hub in alphabetical order, describes each by long name, and tells which names came and
// went since it was last asked. Its own clients hear "modified" once on the main thread when names come
// or go or a parameter's box is deleted.
#include <unordered_set>
#include <vector>

#include "kernel/base/method_cast.h"
#include "parameters/clients/param_clients.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The hub and registry pointers are null while not found, and the provider is attached to each one
// that is set. The patcher field starts as the top patcher and is replaced by the hub holder once
// param_verifyhub_forpatcher succeeds.
struct t_paraminfoprovider {
    object ob;
    object *patcher;
    qelem *q;
    object *registry;
    object *hub;
    // Owned here. The keys are the names seen by the last successful getchanges. The stored value
    // of 1 carries no meaning.
    _hashtab *previous_names;
};

vorlclass *g_provider_class = nullptr;

void provider_tell_modified(t_paraminfoprovider *x) { object_notify(x, _common_symbols->s_modified, nullptr); }

// Every query comes through here, so a hub that appeared late or was replaced is found at the next
// question. The result tests the registry and not the hub, because the lookup can succeed with a
// hub and a null registry.
bool provider_has_hub(t_paraminfoprovider *x)
{
    if (!x->hub || !x->registry)
        param_verifyhub_forpatcher(&x->ob, &x->patcher, &x->hub, &x->registry);
    return x->registry != nullptr;
}

_hashtab *provider_registry(t_paraminfoprovider *x) { return reinterpret_cast<_hashtab *>(x->registry); }

// Treats a record without an owner as absent. getnames and getinfo both rely on this filter, so a
// name that is listed can also be described as long as nothing changed in between.
_param_object *provider_record(t_paraminfoprovider *x, symbol *name)
{
    object *found = nullptr;
    if (!provider_has_hub(x) || !name || hashtab_lookup(provider_registry(x), name, &found) != 0 || !found)
        return nullptr;
    auto *r = reinterpret_cast<_param_object *>(found);
    return r->owner ? r : nullptr;
}

void *paraminfoprovider_new(object *patcher)
{
    if (!patcher)
        return nullptr;
    auto *x = static_cast<t_paraminfoprovider *>(object_alloc(g_provider_class));
    if (!x)
        return nullptr;
    // A unique name lets several providers be registered in "nobox" side by side.
    object_register(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    x->patcher = &jpatcher_gettoppatcher(reinterpret_cast<_jpatcher *>(patcher))->p_ob;
    x->q = qelem_new(x, vorl::as_method(provider_tell_modified));
    x->previous_names = hashtab_new(0);
    // The result is ignored on purpose: a patcher without a hub still gets a provider, and
    // provider_has_hub repeats the lookup later.
    param_verifyhub_forpatcher(&x->ob, &x->patcher, &x->hub, &x->registry);
    return x;
}

void paraminfoprovider_free(t_paraminfoprovider *x)
{
    if (x->registry)
        object_detach_byptr(&x->ob, x->registry);
    if (x->hub)
        object_detach_byptr(&x->ob, x->hub);
    // The queued call takes x as its argument, so the qelem must go before x does.
    qelem_free(x->q);
    object_free(x->previous_names);
}

long paraminfoprovider_notify(t_paraminfoprovider *x, symbol *, symbol *message, void *sender, void *data)
{
    const auto *cs = _common_symbols;
    // Detaching needs the old pointer, so it comes before the field is cleared. The null field
    // then makes provider_has_hub look again and keeps the destructor from detaching from a freed
    // object.
    if (message == cs->s_free) {
        if (sender == x->registry) {
            object_detach_byptr(&x->ob, x->registry);
            x->registry = nullptr;
        } else if (sender == x->hub) {
            object_detach_byptr(&x->ob, x->hub);
            x->hub = nullptr;
        }
        // Clients are told here too, since the list they hold came from a hub or registry that is
        // going away.
        qelem_set(x->q);
    } else if (message == g_parameter_symbols.param_modify && sender == x->hub && data) {
        const auto *change = static_cast<const param_modify_change *>(data);
        const auto *r = reinterpret_cast<const _param_object *>(change->parameter);
        // Of all the attribute changes the hub reports, this one alone concerns clients, and only
        // when the record now reads 2. Other changes to a parameter pass without a "modified".
        if (change->name == g_parameter_symbols.parameter_bogus && r && r->parameter_bogus == 2)
            qelem_set(x->q);
    } else if ((message == cs->s_hashtab_entry_new || message == cs->s_hashtab_entry_free) && sender == x->registry) {
        qelem_set(x->q);
    }
    return 0;
}

// Gives -1 without a registry and 0 with a count of zero for an empty one, so a caller can tell
// the two apart. The names come out sorted.
long paraminfoprovider_getnames(t_paraminfoprovider *x, long *ac, atom **av)
{
    if (!ac || !av)
        return -1;
    if (!provider_has_hub(x)) {
        *ac = 0;
        return -1;
    }
    long count = 0;
    symbol **names = nullptr;
    hashtab_getkeys(provider_registry(x), &count, &names);
    if (count == 0 || !names) {
        *ac = 0;
        sysmem_freeptr(names);
        return 0;
    }
    char allocated = 0;
    if (atom_alloc_array(count, ac, av, &allocated) != 0) {
        sysmem_freeptr(names);
        *ac = 0;
        return -4;
    }
    symbolarray_sort(count, names);
    // The array is sized for every key, but only names with a usable record are written, packed to
    // the front. With five keys of which one has no owner, five atoms are allocated and the count
    // returned is 4.
    long written = 0;
    for (long i = 0; i < count; ++i)
        if (provider_record(x, names[i]))
            atom_setsym(&(*av)[written++], names[i]);
    sysmem_freeptr(names);
    *ac = written;
    return 0;
}

const char *provider_type_name(int64_t type)
{
    static const char *const names[] = {"float", "int", "enum", "blob", "file"};
    // Indexes the table directly, so the bounds must follow its length: 2 gives "enum", while -1
    // and 5 give "<unknown>".
    return type >= 0 && type <= 4 ? names[type] : "<unknown>";
}

const char *provider_visibility_name(long visibility)
{
    static const char *const names[] = {"automated", "storedonly", "hidden"};
    return visibility >= 0 && visibility <= 2 ? names[visibility] : "<unknown>";
}

// Builds a new dictionary that passes to the caller, as nothing here keeps it. On -1 neither out
// nor box is written.
long paraminfoprovider_getinfo(t_paraminfoprovider *x, symbol *name, _dictionary **out, object **box)
{
    _param_object *r = provider_record(x, name);
    if (!r || !out)
        return -1;
    // Stays null when the owner has no box. That is no error: the script name is then empty and
    // the caller's box is set to null.
    object *owner_box = nullptr;
    object_obex_lookup(r->owner, _common_symbols->s_pound_B, &owner_box);
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("longname"), r->parameter_longname);
    dictionary_appendsym(d, gensym("shortname"), r->parameter_shortname);
    symbol *scriptname = owner_box ? jbox_get_varname(reinterpret_cast<t_jbox *>(owner_box)) : nullptr;
    dictionary_appendsym(d, gensym("scriptname"), scriptname ? scriptname : _common_symbols->s_empty);
    dictionary_appendsym(d, gensym("type"), gensym(provider_type_name(r->parameter_type)));
    dictionary_appendsym(d, gensym("visibility"), gensym(provider_visibility_name(r->parameter_invisible)));
    if (r->parameter_type == 2)
        dictionary_appendatoms(d, gensym("enumvals"), r->enum_count, r->enum_items);
    long ac = 0;
    atom *av = nullptr;
    // The initial value is left out unless it is enabled, present and not empty, so readers must
    // expect the key to be missing.
    if (r->parameter_initial_enable && r->initial_value && atomarray_getatoms(r->initial_value, &ac, &av) == 0 && ac > 0)
        dictionary_appendatoms(d, gensym("initial"), ac, av);
    // Blob and file parameters come after enum in the type order and get no range or exponent.
    if (r->parameter_type <= 2) {
        const bool enumerated = r->parameter_type == 2;
        dictionary_appendfloat(d, gensym("min"), enumerated ? 0.0 : r->parameter_mmin);
        // An enum's range is that of its item indices, whatever the record's own limits say: three
        // items give 0 to 2.
        dictionary_appendfloat(d, gensym("zaz"), enumerated ? static_cast<double>(r->enum_count - 1) : r->parameter_mmax);
        dictionary_appendfloat(d, gensym("exponent"), r->parameter_exponent);
    }
    *out = d;
    if (box)
        *box = owner_box;
    return 0;
}

// A new array of the symbols, or null and 0 for none.
void provider_hand_out(const std::vector<symbol *> &names, long *ac, atom **av)
{
    *ac = 0;
    *av = nullptr;
    if (names.empty())
        return;
    *av = static_cast<atom *>(sysmem_newptr(static_cast<long>(names.size() * sizeof(atom))));
    // The count is still 0 here, so a failed allocation looks like an empty list and the caller
    // never reads a null array.
    if (!*av)
        return;
    for (size_t i = 0; i < names.size(); ++i)
        atom_setsym(&(*av)[i], names[i]);
    *ac = static_cast<long>(names.size());
}

bool provider_holds(_hashtab *table, symbol *name)
{
    // The lookup needs somewhere to put the value, but membership is told by the return code
    // alone.
    long value = 0;
    return hashtab_lookuplong(table, name, &value) == 0;
}

std::vector<symbol *> provider_keys(_hashtab *table)
{
    long count = 0;
    symbol **names = nullptr;
    hashtab_getkeys(table, &count, &names);
    // The symbols are copied out so that the key array can be freed at once. With no keys the
    // range is empty and so is the vector.
    std::vector<symbol *> keys(names, names + count);
    sysmem_freeptr(names);
    return keys;
}

// Compares the present names with those of the previous call and then makes them the new basis. If
// a and b were known and b and c exist now, added holds c and removed holds a. When the names
// can't be read it returns before touching previous_names, so no change is lost.
long paraminfoprovider_getchanges(t_paraminfoprovider *x, long *added_count, atom **added, long *removed_count,
                                  atom **removed)
{
    if (!added_count || !added || !removed_count || !removed)
        return -1;
    *added_count = *removed_count = 0;
    *added = *removed = nullptr;
    long count = 0;
    atom *names = nullptr;
    if (paraminfoprovider_getnames(x, &count, &names) != 0)
        return -1;
    _hashtab *current = hashtab_new(0);
    // Keeps the sorted order of getnames for the first report, while the table beside it serves
    // the membership tests.
    std::vector<symbol *> now;
    for (long i = 0; i < count; ++i) {
        now.push_back(atom_getsym(&names[i]));
        hashtab_storelong(current, now.back(), 1);
    }
    sysmem_freeptr(names);
    // An empty basis means a first call, or a last call that found no names. Either way every
    // present name counts as added and none as removed.
    if (hashtab_getsize(x->previous_names) > 0) {
        std::vector<symbol *> came;
        std::vector<symbol *> went;
        for (symbol *name : provider_keys(current))
            if (!provider_holds(x->previous_names, name))
                came.push_back(name);
        for (symbol *name : provider_keys(x->previous_names))
            if (!provider_holds(current, name))
                went.push_back(name);
        provider_hand_out(came, added_count, added);
        provider_hand_out(went, removed_count, removed);
    } else {
        provider_hand_out(now, added_count, added);
    }
    // The old table may go only now, after both comparisons have read it.
    object_free(x->previous_names);
    x->previous_names = current;
    return 0;
}

}  // namespace

void paraminfoprovider_initclass()
{
    // The static initializer runs once, so calling this again finds the class already made and
    // merely assigns the same pointer.
    static vorlclass *const made = [] {
        using vorl::as_method;
        vorlclass *c = class_new("paraminfoprovider", as_method(paraminfoprovider_new),
                                 as_method(paraminfoprovider_free), sizeof(t_paraminfoprovider), nullptr, AT_OBJECT, 0);
        class_addmethod(c, as_method(paraminfoprovider_notify), "notify", AT_DIRECT, 0);
        class_addmethod(c, as_method(paraminfoprovider_getnames), "getnames", AT_DIRECT, 0);
        class_addmethod(c, as_method(paraminfoprovider_getinfo), "getinfo", AT_DIRECT, 0);
        class_addmethod(c, as_method(paraminfoprovider_getchanges), "getchanges", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    g_provider_class = made;
}
