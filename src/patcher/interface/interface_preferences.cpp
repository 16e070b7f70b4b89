// interface_preferences.cpp: the patcher layer's own answers for the preferences (the system font is
// "Arial", "crashrecovery" is "Ask", the rest 0, and a "transactions" table of the names of the edits
// the patcher layer makes), the table in use and its stubs.
#include "patcher/interface/interface_preferences.h"

#include <cstring>

#include "kernel/interface/installed_table.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

struct Named {
    const char *key;
    const char *text;
};

// The names of the edits, by the selectors the controller looks up.
constexpr Named transaction_names[] = {
    {"applyprototype", "Apply Prototype"},
    {"parameterattrchange", "Change Parameter Attribute"},
    {"patcherattrchange", "Change Patcher Attribute"},
    {"reverttosaved", "Revert to Saved"},
    {"setdefaults", "Restore Default Appearance"},
};

vorl::installed_table<interface_preferences> s_table;

}  // namespace

symbol *interface_preferences::preferences_getsystemfontname() { return gensym("Arial"); }

symbol *interface_preferences::preferences_getsym(symbol *name)
{
    static symbol *const crashrecovery = gensym("crashrecovery");
    return name == crashrecovery ? gensym("Ask") : _common_symbols->s_empty;
}

long interface_preferences::preferences_getlong(symbol *) { return 0; }

const char *interface_preferences::localize_lookupstring(symbol *table, symbol *key)
{
    static symbol *const transactions = gensym("transactions");
    if (table != transactions || !key)
        return nullptr;
    for (const Named &n : transaction_names)
        if (std::strcmp(n.key, key->name) == 0)
            return n.text;
    return nullptr;
}

interface_preferences *set_preferences_interface(interface_preferences *table) { return s_table.set(table); }

symbol *interface_preferences_getsystemfontname() { return s_table.get()->preferences_getsystemfontname(); }
symbol *interface_preferences_getsym(symbol *name) { return s_table.get()->preferences_getsym(name); }
long interface_preferences_getlong(symbol *name) { return s_table.get()->preferences_getlong(name); }
const char *interface_preferences_localize(symbol *table, symbol *key)
{
    return s_table.get()->localize_lookupstring(table, key);
}
