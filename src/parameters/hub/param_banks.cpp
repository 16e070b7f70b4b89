// param_banks.cpp: the hub's parameter banks as the patcher controller changes them: records of eight
// parameter names made from atoms and checked against the hub's parameters, kept in order of index
// with placeholder banks filling gaps, inserted, edited and deleted with the later banks renumbered.
#include <algorithm>
#include <string>

#include "parameters/hub/param_hub.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr long kSlots = 8;

symbol *dash() { static symbol *const s = gensym("-"); return s; }
symbol *empty() { static symbol *const s = gensym(""); return s; }

_param_hub *hub_of(object *hub) { return reinterpret_cast<_param_hub *>(hub); }

std::vector<param_bank> &banks(object *hub) { return *hub_of(hub)->banks; }

param_bank *find(object *hub, long index)
{
    auto &list = banks(hub);
    const auto at = std::find_if(list.begin(), list.end(), [index](const param_bank &b) { return b.index == index; });
    return at == list.end() ? nullptr : &*at;
}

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
    param_bank b{index < 0 ? static_cast<long>(banks(hub).size()) : index, name ? name : empty(), {}, false};
    for (long i = 0; i < kSlots; ++i)
        b.slots[i] = i < count && params ? slot_name(params + i) : dash();
    return b;
}

object *named_parameter(object *hub, symbol *longname)
{
    object *found = nullptr;
    return hashtab_lookup(param_hub_registry(hub_of(hub)), longname, &found) == 0 ? found : nullptr;
}

// Slots naming no parameter that can be automated become "-", each reported; only a negative index
// fails.
bool verify(object *hub, object *caller, param_bank &b)
{
    static symbol *const type_attr = gensym("parameter_type");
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
        object *parameter = named_parameter(hub, slot);
        const long type = parameter ? object_attr_getlong(parameter, type_attr) : -1;
        if (type >= 0 && type <= 2)
            continue;
        if (parameter)
            object_error(caller, "parameter '%s' cannot be automated (nor in a bank)", slot->name);
        else
            object_error(caller, "parameter '%s' not found", slot->name);
        slot = dash();
    }
    b.placeholder = false;
    return true;
}

// Appends the bank, sorts by index and fills each gap with a placeholder bank.
void append_and_sort(object *hub, const param_bank &b)
{
    auto &list = banks(hub);
    list.push_back(b);
    std::stable_sort(list.begin(), list.end(), [](const param_bank &l, const param_bank &r) { return l.index < r.index; });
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

long add(object *hub, object *caller, long index, symbol *name, long count, const atom *params)
{
    if (!name)
        return -1;
    param_bank b = record(hub, index, name, count, params);
    if (!verify(hub, caller, b))
        return -1;
    auto &list = banks(hub);
    const auto at = std::find_if(list.begin(), list.end(), [index](const param_bank &x) { return x.index == index; });
    if (at == list.end()) {
        append_and_sort(hub, b);
    } else if (at->placeholder) {
        *at = b;
    } else {
        const auto inserted = list.insert(at, b);
        for (auto later = inserted + 1; later != list.end(); ++later)
            ++later->index;
    }
    return 0;
}

// The edit's name (unless "-") and slots: symbols fill the slots in order, else (slot, name) pairs set
// single slots. The first bad argument is reported and ends the parse; what was set stays.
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

}  // namespace

long param_banks_getbankcount(object *hub)
{
    return hub && !banks(hub).empty() ? banks(hub).back().index + 1 : 0;
}

symbol *param_banks_getbankname(object *hub, long index)
{
    const param_bank *b = hub ? find(hub, std::max(0L, index)) : nullptr;
    return b ? b->name : nullptr;
}

long param_banks_getbankparamnames(object *hub, long index, long count, atom *names)
{
    const param_bank *b = hub ? find(hub, std::max(0L, index)) : nullptr;
    if (!b || !names)
        return 0;
    const long n = std::min(count, kSlots);
    for (long i = 0; i < n; ++i)
        atom_setsym(names + i, b->slots[i]);
    return n;
}

long param_banks_newbank_fromcontroller(object *hub, object *caller, long index, symbol *name, long count,
                                        atom *params)
{
    return hub ? add(hub, caller, index, name, count, params) : -1;
}

long param_banks_editbank_fromcontroller(object *hub, object *caller, long index, symbol *name, long count,
                                         atom *params)
{
    param_bank *found = hub ? find(hub, index) : nullptr;
    if (!found)
        return -1;
    param_bank edited = *found;
    parse_edit(edited, index, name, count, params);
    if (!verify(hub, caller, edited))
        return -1;
    if (param_bank *again = find(hub, index))
        *again = edited;
    else
        append_and_sort(hub, edited);
    return 0;
}

long param_banks_deletebank_fromcontroller(object *hub, object *caller, long index)
{
    if (!hub || index < 0)
        return -1;
    auto &list = banks(hub);
    const auto at = std::find_if(list.begin(), list.end(), [index](const param_bank &b) { return b.index == index; });
    if (at == list.end()) {
        if (index == 0)
            object_error(caller, "cannot delete Best of Bank");
        else
            object_error(caller, "cannot delete missing bank %ld", index);
        return -1;
    }
    for (auto later = list.erase(at); later != list.end(); ++later)
        --later->index;
    return 0;
}
