// nametab_lookup.cpp: what the name table knows of one object name: its file, help name and help tab.
#include "kernel/nametab/nametab.h"
#include "vorl/atom.h"
#include "vorl/symbol.h"

namespace {

constexpr long filename_capacity = 512;
constexpr long helpname_capacity = 256;

}  // namespace

int nametab_filename(char *buffer, symbol *name)
{
    if (!buffer || !name)
        return 0;
    const nametab_objectentry *entry = vorl::nametab::entry_of(name);
    strncpy_zero(buffer, entry ? entry->file->name : name->name, filename_capacity);
    return entry ? 1 : 0;
}

int nametab_helpname(char *buffer, symbol *name)
{
    if (!buffer)
        return 0;
    const nametab_objectentry *entry = name ? vorl::nametab::entry_of(name) : nullptr;
    strncpy_zero(buffer, entry ? entry->help->name : "", helpname_capacity);
    return entry ? 1 : 0;
}

symbol *nametab_helptab(symbol *name)
{
    const nametab_objectentry *entry = vorl::nametab::entry_of(name);
    return entry ? entry->tab : nullptr;
}
