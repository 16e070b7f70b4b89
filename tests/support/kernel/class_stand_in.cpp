// class_stand_in.cpp: the stand-in classes of the running test and what their names held before.
#include "support/kernel/class_stand_in.h"

#include <set>
#include <vector>

#include "vorl/hashtab.h"

namespace vorl::test {

namespace {

struct SetAside {
    _hashtab *classes;
    symbol *name;
    object *held;  // null: the name was free
};

std::vector<SetAside> &set_aside()
{
    static std::vector<SetAside> names;
    return names;
}

// The classes registered once through here: later turns only put them back into the table, since
// registering freezes a class's tables and adds to its methods.
std::set<vorlclass *> &registered()
{
    static std::set<vorlclass *> classes;
    return classes;
}

void put(_hashtab *classes, symbol *name, object *value)
{
    hashtab_chuckkey(classes, name);
    if (value)
        hashtab_storeflags(classes, name, value, HASHTAB_FLAG_NOT_OBJECT);
}

bool set_aside_in_this_test(_hashtab *classes, symbol *name)
{
    for (const SetAside &s : set_aside())
        if (s.classes == classes && s.name == name)
            return true;
    return false;
}

// What the name holds now, remembered to be put back, and the name left free.
void take(_hashtab *classes, symbol *name)
{
    object *held = nullptr;
    hashtab_lookup(classes, name, &held);
    hashtab_chuckkey(classes, name);
    set_aside().push_back({classes, name, held});
}

}  // namespace

vorl_err stand_in_class(symbol *name_space, vorlclass *c)
{
    _hashtab *classes = c ? class_namespace_fromsym(name_space) : nullptr;
    if (!classes)
        return VORL_ERR_INVALID_PTR;
    object *held = nullptr;
    if (hashtab_lookup(classes, c->name, &held) == 0 && held == reinterpret_cast<object *>(c))
        return VORL_ERR_NONE;
    // Within a test the first class of a name keeps it, as registration would have it.
    if (set_aside_in_this_test(classes, c->name))
        return VORL_ERR_DUPLICATE;
    take(classes, c->name);
    vorl_err err = VORL_ERR_NONE;
    if (registered().insert(c).second)
        err = class_register(name_space, c);
    else
        put(classes, c->name, reinterpret_cast<object *>(c));
    if (err != VORL_ERR_NONE) {
        registered().erase(c);
        put(classes, c->name, set_aside().back().held);
        set_aside().pop_back();
    }
    return err;
}

void free_class_name(symbol *name_space, symbol *name)
{
    _hashtab *classes = name ? class_namespace_fromsym(name_space) : nullptr;
    if (classes && !set_aside_in_this_test(classes, name))
        take(classes, name);
}

void put_back_classes()
{
    auto &names = set_aside();
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        put(it->classes, it->name, it->held);
    names.clear();
}

}  // namespace vorl::test
