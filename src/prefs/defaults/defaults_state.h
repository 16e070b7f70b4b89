// defaults_state.h: what the files of the object defaults share: the defaults object's record, its
// table of default attributes by class and attribute, and its open transaction.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "vorl/atom.h"
#include "vorl/defaults.h"
#include "vorl/object.h"

namespace vorl::prefs {

// One attribute's changes within a transaction: the first old value and the latest new one.
struct DefaultsRecorded {
    std::vector<atom> oldvalues, newvalues;
    symbol *defaultname = nullptr;
};

struct DefaultsState {
    // class name -> attribute name -> the default attribute (held by the object's attribute store)
    std::map<symbol *, std::map<symbol *, object *>> table;
    bool intransaction = false;
    std::map<std::pair<symbol *, symbol *>, DefaultsRecorded> transaction;  // (class, attribute)
};

struct t_defaults {
    object ob;
    DefaultsState *state;
};

// The record of a defaults object; null for anything else.
t_defaults *defaults_of(object *x);
// The class "defaults", made on first use.
vorlclass *defaults_class();
// Whether changes of the global defaults were made since start-up.
bool &defaults_changed_mark();
// Forgets every value the patcher keeps by key (it is going away).
void patcher_defaults_forget(object *patcher);
// The value a default attribute holds (an object value by its atoms).
std::vector<atom> default_value(object *attr);
// Same count and every atom equal (numbers within a millionth).
bool same_atoms(long ac, const atom *av, long bc, const atom *bv);

}  // namespace vorl::prefs
