// param_banks.cpp: the hub's parameter banks: records of eight parameter names made from atoms and
// checked against the hub's parameters, kept in order of index with placeholder banks filling gaps,
// inserted, edited and deleted with the later banks renumbered; the list made once from the saved banks
// or from the parameters' mapping indices, its saved form, and the controller's changes of it.
#include <algorithm>
#include <array>
#include <string>

#include "kernel/base/method_cast.h"
#include "parameters/hub/param_banks_list.h"
#include "parameters/symbols/parameter_symbols.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::parameters::banks {

namespace {

symbol *empty() { static symbol *const s = gensym(""); return s; }

_param_hub *hub_of(object *hub) { return reinterpret_cast<_param_hub *>(hub); }

// An atom's text form as a symbol: symbols as they are, numbers written out.
symbol *slot_name(const atom *a)
{
    if (atom_gettype(a) == AT_SYMBOL)
        return atom_getsym(a);
    long size = 0;
    char *text = nullptr;
    if (atom_gettext(1, a, &size, &text, ATOMTEXT_NO_QUOTE) != 0 || !text)
        return dash();
    symbol *s = gensym(text);
    sysmem_freeptr(text);
    return s;
}

param_bank record(object *hub, long index, symbol *name, long count, const atom *params)
{
    param_bank b{index < 0 ? static_cast<long>(hub_of(hub)->banks->size()) : index, name ? name : empty(), {}, false};
    for (long i = 0; i < kSlots; ++i)
        b.slots[i] = i < count && params ? slot_name(params + i) : dash();
    return b;
}

// Appends the bank, sorts by index and fills each gap with a placeholder bank.
void append_and_sort(std::vector<param_bank> &list, const param_bank &b)
{
    // A bank past the last one keeps the list sorted as it is.
    const bool in_order = list.empty() || list.back().index < b.index;
    list.push_back(b);
    if (!in_order)
        std::stable_sort(list.begin(), list.end(),
                         [](const param_bank &l, const param_bank &r) { return l.index < r.index; });
    if (static_cast<long>(list.size()) == list.back().index + 1)
        return;
    std::vector<param_bank> filled;
    long expected = 0;
    for (const param_bank &bank : list) {
        for (; expected < bank.index; ++expected) {
            param_bank gap{expected, empty(), {}, true};
            std::fill(std::begin(gap.slots), std::end(gap.slots), dash());
            filled.push_back(gap);
        }
        filled.push_back(bank);
        expected = bank.index + 1;
    }
    list = std::move(filled);
}

// Pages of eight by mapping index: 1 to 8 fill bank 0, 9 to 16 bank 1 and so on; bank 0 is always
// made. Every gathered parameter counts, active or not (a later one of the same index wins);
// verification drops those a host cannot see. The pages are filled in one walk over the parameters,
// then added in order, each bank told as it is made.
void from_mapping_indices(object *hub)
{
    _param_hub *x = hub_of(hub);
    if (!param_hub_has_gathered(x))
        return;
    const std::vector<_param_object *> none;
    const auto &params = x->current->params ? *x->current->params : none;
    std::vector<std::array<atom, kSlots>> pages(1);
    for (const _param_object *r : params) {
        const int64_t m = r->parameter_mapping_index;
        if (m < 1)
            continue;
        const auto page = static_cast<size_t>((m - 1) / kSlots);
        if (page >= pages.size())
            pages.resize(page + 1);
        atom_setsym(&pages[page][static_cast<size_t>((m - 1) % kSlots)], r->parameter_longname);
    }
    for (size_t page = 0; page < pages.size(); ++page) {
        for (atom &a : pages[page])
            if (atom_gettype(&a) != AT_SYMBOL)
                atom_setsym(&a, empty());
        if (add(hub, nullptr, static_cast<long>(page), empty(), kSlots, pages[page].data()) == 0)
            schedule_broadcast(hub);
    }
}

// The parameter named by a slot, when a host can automate it.
_param_object *active_named(object *hub, symbol *name) { return param_hub_getnamedparameter(hub_of(hub), name, nullptr); }

// Any registered parameter of that name, to tell a parameter a host cannot automate from none at all.
_param_object *registered_named(object *hub, symbol *name)
{
    object *found = nullptr;
    _hashtab *registry = param_hub_registry(hub_of(hub));
    return registry && hashtab_lookup(registry, name, &found) == 0 ? reinterpret_cast<_param_object *>(found) : nullptr;
}

void broadcast(object *hub, symbol *, long, atom *)
{
    _param_hub *x = hub_of(hub);
    if (x->plug_device)
        object_method(x->plug_device, g_parameter_symbols.bankschanged);
    std::vector<param_bank> &banks = list(hub);
    if (x->banks_window)
        object_method(x->banks_window, gensym("addsomerows"), &banks);
}

}  // namespace

symbol *dash() { static symbol *const s = gensym("-"); return s; }

// The list is made once, from the saved banks or else from the mapping indices. Banks are checked
// against the gathered parameters: a hub that has never gathered gathers first. Made before, the list
// would stay empty and every saved slot would be dropped as not found.
std::vector<param_bank> &list(object *hub)
{
    _param_hub *x = hub_of(hub);
    if (x->banks_made)
        return *x->banks;
    x->banks_made = 1;
    param_hub_ensure_gathered(x);
    object *saved = nullptr;
    if (x->stored_parameters &&
        dictionary_getdictionary(x->stored_parameters, g_parameter_symbols.parameterbanks, &saved) == 0 && saved)
        param_banks_fromdictionary(hub, reinterpret_cast<_dictionary *>(saved));
    else
        from_mapping_indices(hub);
    return *x->banks;
}

param_bank *find(object *hub, long index)
{
    auto &banks = list(hub);
    const auto at = std::find_if(banks.begin(), banks.end(), [index](const param_bank &b) { return b.index == index; });
    return at == banks.end() ? nullptr : &*at;
}

bool verify(object *hub, object *caller, param_bank &b)
{
    if (b.index < 0) {
        object_error(caller, "bad index for parameter bank");
        return false;
    }
    if (!b.name)
        b.name = empty();
    for (symbol *&slot : b.slots) {
        if (slot == dash())
            continue;
        if (!slot || slot == empty()) {
            slot = dash();
            continue;
        }
        if (_param_object *r = active_named(hub, slot); r && r->parameter_type <= 2)
            continue;
        const _param_object *known = registered_named(hub, slot);
        if (known && known->parameter_type >= 3)
            object_error(caller, "parameter '%s' cannot be automated (nor in a bank)", slot->name);
        else
            object_error(caller, "parameter '%s' not found", slot->name);
        slot = dash();
    }
    b.placeholder = false;
    return true;
}

long add(object *hub, object *caller, long index, symbol *name, long count, const atom *params)
{
    if (!name)
        return -1;
    auto &banks = list(hub);
    param_bank b = record(hub, index, name, count, params);
    if (!verify(hub, caller, b))
        return -1;
    // A bank past the last one, as each bank made from mapping indices is, has no bank of its index to
    // look for: paging thousands of parameters would otherwise search the whole list for every bank.
    const bool past_last = banks.empty() || banks.back().index < b.index;
    const auto at =
        past_last ? banks.end()
                  : std::find_if(banks.begin(), banks.end(), [index](const param_bank &x) { return x.index == index; });
    if (at == banks.end()) {
        append_and_sort(banks, b);
    } else if (at->placeholder) {
        *at = b;
    } else {
        const auto inserted = banks.insert(at, b);
        for (auto later = inserted + 1; later != banks.end(); ++later)
            ++later->index;
    }
    return 0;
}

long remove(object *hub, object *caller, long index)
{
    if (index < 0)
        return -1;
    auto &banks = list(hub);
    const auto at = std::find_if(banks.begin(), banks.end(), [index](const param_bank &b) { return b.index == index; });
    if (at == banks.end()) {
        if (index == 0)
            object_error(caller, "cannot delete Best of Bank");
        else
            object_error(caller, "cannot delete missing bank %ld", index);
        return -1;
    }
    for (auto later = banks.erase(at); later != banks.end(); ++later)
        --later->index;
    return 0;
}

void parse_edit(param_bank &b, long index, symbol *name, long count, const atom *params)
{
    b.index = index;
    if (name && name != dash())
        b.name = name;
    if (count > 0 && atom_gettype(params) == AT_SYMBOL) {
        for (long i = 0; i < count && i < kSlots; ++i)
            b.slots[i] = atom_getsym(params + i);
        return;
    }
    const auto type_name = [](const atom *a) {
        switch (atom_gettype(a)) {
        case AT_LONG: return "int";
        case AT_FLOAT: return "float";
        case AT_SYMBOL: return "symbol";
        default: return "unknown";
        }
    };
    for (long i = 0; i < count; i += 2) {
        if (count - i < 2) {
            error("edit bank: incorrect number of arguments, expected a multiple of 2 (index/name pairs)");
            return;
        }
        if (atom_gettype(params + i) != AT_LONG) {
            error("edit bank: bad argument, expected int, got %s", type_name(params + i));
            return;
        }
        if (atom_gettype(params + i + 1) != AT_SYMBOL) {
            error("edit bank: bad argument, expected symbol, got %s", type_name(params + i + 1));
            return;
        }
        const long slot = atom_getlong(params + i);
        if (slot < 0 || slot >= kSlots) {
            error("edit bank: bad argument, index must be between 0 and %d", static_cast<int>(kSlots - 1));
            return;
        }
        b.slots[slot] = atom_getsym(params + i + 1);
    }
}

long edit(object *hub, object *caller, long index, symbol *name, long count, const atom *params)
{
    const param_bank *found = find(hub, index);
    if (!found)
        return -1;
    param_bank edited = *found;
    parse_edit(edited, index, name, count, params);
    if (!verify(hub, caller, edited))
        return -1;
    store(hub, edited);
    return 0;
}

void store(object *hub, const param_bank &b)
{
    if (param_bank *again = find(hub, b.index))
        *again = b;
    else
        append_and_sort(list(hub), b);
}

// Queued once per change, never merged: each change is told.
void schedule_broadcast(object *hub) { defer_low(hub, vorl::as_method(broadcast), nullptr, 0, nullptr); }

}  // namespace vorl::parameters::banks

namespace banks = vorl::parameters::banks;

long param_banks_getbankcount(object *hub)
{
    if (!hub)
        return 0;
    const auto &list = banks::list(hub);
    return list.empty() ? 0 : list.back().index + 1;
}

symbol *param_banks_getbankname(object *hub, long index)
{
    const param_bank *b = hub ? banks::find(hub, std::max(0L, index)) : nullptr;
    return b ? b->name : nullptr;
}

long param_banks_getbankparamnames(object *hub, long index, long count, atom *names)
{
    if (!names)
        return 0;
    for (long i = 0; i < count; ++i)
        atom_setsym(names + i, banks::dash());
    const param_bank *b = hub ? banks::find(hub, std::max(0L, index)) : nullptr;
    if (!b)
        return 0;
    const long n = std::min(count, banks::kSlots);
    for (long i = 0; i < n; ++i)
        atom_setsym(names + i, b->slots[i]);
    return n;
}

namespace {

// Tells the banks window, when there is one, of a bank changed at a position: "newbank" and
// "editbank" with the bank's record, "deletebank" without.
void tell_window(object *hub, const char *message, long index)
{
    object *window = reinterpret_cast<_param_hub *>(hub)->banks_window;
    if (!window)
        return;
    param_bank *b = banks::find(hub, index);
    object_method(window, gensym(message), reinterpret_cast<void *>(index), b);
}

}  // namespace

long param_banks_newbank_fromcontroller(object *hub, object *caller, long index, symbol *name, long count,
                                        atom *params)
{
    if (!hub)
        return -1;
    const long before = param_banks_getbankcount(hub);
    const long answer = banks::add(hub, caller, index, name, count, params);
    if (answer == 0)
        tell_window(hub, "newbank", index < 0 ? before : index);
    return answer;
}

long param_banks_editbank_fromcontroller(object *hub, object *caller, long index, symbol *name, long count,
                                         atom *params)
{
    if (!hub)
        return -1;
    const long answer = banks::edit(hub, caller, index, name, count, params);
    if (answer == 0)
        tell_window(hub, "editbank", index);
    return answer;
}

long param_banks_deletebank_fromcontroller(object *hub, object *caller, long index)
{
    if (!hub)
        return -1;
    const long answer = banks::remove(hub, caller, index);
    if (answer == 0 && index <= param_banks_getbankcount(hub))
        tell_window(hub, "deletebank", index);
    return answer;
}

_dictionary *param_banks_todictionary(object *hub)
{
    static symbol *const index_key = gensym("index");
    static symbol *const name_key = gensym("name");
    static symbol *const parameters_key = gensym("parameters");
    _dictionary *d = dictionary_new();
    for (const param_bank &b : banks::list(hub)) {
        _dictionary *entry = dictionary_new();
        dictionary_appendlong(entry, index_key, b.index);
        dictionary_appendsym(entry, name_key, b.name);
        atom slots[banks::kSlots];
        for (long i = 0; i < banks::kSlots; ++i)
            atom_setsym(&slots[i], b.slots[i]);
        dictionary_appendatoms(entry, parameters_key, banks::kSlots, slots);
        dictionary_appenddictionary(d, gensym(std::to_string(b.index).c_str()), &entry->ob);
    }
    return d;
}

// Replaces the list: entries lacking an index, a name or parameters are skipped without a word; the
// others are added as new banks, so slots naming no parameter of the hub now are reported and dropped.
void param_banks_fromdictionary(object *hub, _dictionary *d)
{
    static symbol *const index_key = gensym("index");
    static symbol *const name_key = gensym("name");
    static symbol *const parameters_key = gensym("parameters");
    if (!hub || !d)
        return;
    _param_hub *x = reinterpret_cast<_param_hub *>(hub);
    x->banks->clear();
    x->banks_made = 1;
    param_hub_ensure_gathered(x);
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    for (long i = 0; i < count; ++i) {
        object *found = nullptr;
        if (dictionary_getdictionary(d, keys[i], &found) != 0 || !found)
            continue;
        auto *entry = reinterpret_cast<_dictionary *>(found);
        atom index;
        atom name;
        long ac = 0;
        atom *av = nullptr;
        if (dictionary_getatom(entry, index_key, &index) != 0 || atom_gettype(&index) != AT_LONG ||
            dictionary_getatom(entry, name_key, &name) != 0 || atom_gettype(&name) != AT_SYMBOL ||
            !dictionary_entryisatomarray(entry, parameters_key) ||
            dictionary_getatoms(entry, parameters_key, &ac, &av) != 0)
            continue;
        banks::add(hub, nullptr, atom_getlong(&index), atom_getsym(&name), ac, av);
    }
    if (keys)
        dictionary_freekeys(d, count, keys);
    if (count > 0)
        banks::schedule_broadcast(hub);
}
