// nametab_category.cpp: help categories. Class names, first words of box texts, patcher tags and
// general help names each map to the categories that apply to them; a category maps to its help
// files and, in step, the items to show in them. The start-up files define them through the global
// object; each table is made on its first definition.
#include "kernel/nametab/nametab.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/linklist.h"

namespace {

constexpr long category_slots = 9;

_hashtab *s_classname2category = nullptr;
_hashtab *s_text2category = nullptr;
_hashtab *s_tag2category = nullptr;
_hashtab *s_generalhelp2category = nullptr;
_hashtab *s_category2helpfilename = nullptr;
_hashtab *s_category2helpitemname = nullptr;

_hashtab *made(_hashtab *&table)
{
    if (!table)
        table = hashtab_new(category_slots);
    return table;
}

_atomarray *array_of(_hashtab *table, symbol *key)
{
    object *value = nullptr;
    hashtab_lookup(table, key, &value);
    return reinterpret_cast<_atomarray *>(value);
}

void append_symbols(_atomarray *from, _linklist *to)
{
    long count = 0;
    atom *atoms = nullptr;
    if (!from || !to || atomarray_getatoms(from, &count, &atoms) != 0)
        return;
    for (long i = 0; i < count; ++i)
        linklist_append(to, atom_getsym(atoms + i));
}

}  // namespace

namespace vorl::nametab {

void add_entries_for(Keyed table, symbol *key, _linklist *files, _linklist *items)
{
    _hashtab *const tables[] = {s_classname2category, s_text2category, s_tag2category, s_generalhelp2category};
    long count = 0;
    atom *categories = nullptr;
    _atomarray *array = array_of(tables[static_cast<int>(table)], key);
    if (!array || atomarray_getatoms(array, &count, &categories) != 0)
        return;
    for (long i = 0; i < count; ++i)
        nametab_entriesforcategory(atom_getsym(categories + i), files, items);
}

}  // namespace vorl::nametab

void nametab_appendsym(_hashtab *table, symbol *key, symbol *value)
{
    atom a;
    atom_setsym(&a, value);
    if (_atomarray *array = array_of(table, key))
        atomarray_appendatom(array, &a);
    else if (_atomarray *fresh = atomarray_new(1, &a))
        hashtab_storeflags(table, key, reinterpret_cast<object *>(fresh), 0);
}

void nametab_defineclassnamehelpcategory(void *, symbol *key, symbol *category)
{
    nametab_appendsym(made(s_classname2category), key, category);
}

void nametab_definetexthelpcategory(void *, symbol *key, symbol *category)
{
    nametab_appendsym(made(s_text2category), key, category);
}

void nametab_definetaghelpcategory(void *, symbol *key, symbol *category)
{
    nametab_appendsym(made(s_tag2category), key, category);
}

void nametab_definegeneralhelpcategory(void *, symbol *key, symbol *category)
{
    nametab_appendsym(made(s_generalhelp2category), key, category);
}

void nametab_definehelpnameforcategory(void *, symbol *category, symbol *helpfile, symbol *item)
{
    nametab_appendsym(made(s_category2helpfilename), category, helpfile);
    nametab_appendsym(made(s_category2helpitemname), category, item);
}

void nametab_entriesforcategory(symbol *category, _linklist *files, _linklist *items)
{
    append_symbols(array_of(s_category2helpfilename, category), files);
    append_symbols(array_of(s_category2helpitemname, category), items);
}
