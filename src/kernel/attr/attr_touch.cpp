// attr_touch.cpp: touching attributes: marking one modified and telling the object's clients, as a
// set through the object interface would, without changing its value.
#include <array>

#include "kernel/attr/attr_internal.h"
#include "vorl/atomformat.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"

namespace {

// A touch text names at most this many attributes.
constexpr long touch_max_atoms = 256;

}  // namespace

long object_attr_touch(void *x, symbol *name)
{
    auto *attr = static_cast<_attr *>(object_attr_get(x, name));
    if (!attr)
        return -1;
    vorl::attr::add_flags(attr, ATTR_CHANGED);
    return object_notify(x, _common_symbols->s_attr_modified, attr);
}

long object_attr_touch_parse(void *x, const char *text)
{
    std::array<atom, touch_max_atoms> atoms{};
    long ac = touch_max_atoms;
    atom *av = atoms.data();
    atom_setparse(&ac, &av, text);
    for (long i = 0; i < ac; ++i)
        if (symbol *name = atom_getsym(&atoms[i]); name != ps_ && object_attr_get(x, name))
            object_attr_touch(x, name);
    return -1;
}
