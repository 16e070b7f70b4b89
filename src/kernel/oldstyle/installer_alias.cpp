// installer_alias.cpp: the aliases of a class being installed through the old installer: names given
// by the class itself, and the other object names the name table records for its file.
#include "kernel/nametab/nametab.h"
#include "kernel/oldstyle/installer.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/nametab.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

installer_alias *push_alias(symbol *name)
{
    installer_record *r = installer_current();
    if (!r)
        return nullptr;
    installer_alias *previous = r->aliases;
    auto *a = static_cast<installer_alias *>(sysmem_newptr(sizeof(installer_alias)));
    if (a) {
        *a = {previous, name};
        r->aliases = a;
    }
    return previous;
}

}  // namespace

void *alias(const char *name) { return name ? push_alias(gensym(name)) : nullptr; }

void nametab_makealias(nametab_objectentry *entry)
{
    if (!entry || class_getifloaded_casefree(_common_symbols->s_box, entry->object))
        return;
    push_alias(entry->object);
}
