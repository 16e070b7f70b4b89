// nametab.cpp: recording which file defines an object name, in three tables (object name to
// entry, file to its list of entries, help name to the files that use it), reading them back (what one
// object name's file, help name and help tab are; the objects a file defines, a file named by its
// stem).
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "kernel/utils/strutil.h"
#include "kernel/nametab/nametab.h"
#include "kernel/class/class_internal.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Recording which file defines an object name, and the three tables that hold it:
// object name to entry, file to its list of entries, help name to the files that use it.
namespace {

struct Tables {
    _hashtab *objectnames = nullptr;  // object name -> entry (not owned: the file's list owns it)
    _hashtab *filenames = nullptr;    // file -> list of entries
    _hashtab *helpnames = nullptr;    // help name -> nametab_filenamelist
};

Tables s_tables;

void make_tables()
{
    if (s_tables.objectnames)
        return;
    s_tables.objectnames = hashtab_new(0);
    s_tables.filenames = hashtab_new(0);
    s_tables.helpnames = hashtab_new(0);
}

nametab_objectentry *new_entry(symbol *name, symbol *file, symbol *help, symbol *tab)
{
    auto *entry = static_cast<nametab_objectentry *>(sysmem_newptr(sizeof(nametab_objectentry)));
    if (entry)
        *entry = {name, file, help, tab};
    return entry;
}

_linklist *objectlist_made(symbol *file)
{
    if (_linklist *list = vorl::nametab::objectlist(file))
        return list;
    _linklist *list = linklist_new();
    linklist_flags(list, HASHTAB_FLAG_MEMORY);
    hashtab_storeflags(s_tables.filenames, file, reinterpret_cast<object *>(list), 0);
    return list;
}

// The file's own name leads its list once another object of the file names it as its help.
void lead_with_file(_linklist *list, symbol *file)
{
    auto *first = static_cast<nametab_objectentry *>(linklist_getindex(list, 0));
    if (!first || first->object == file)
        return;
    if (nametab_objectentry *own = new_entry(file, file, file, ps_))
        linklist_insertindex(list, own, 0);
}

void put_in_list(_linklist *list, nametab_objectentry *entry, bool had_entry)
{
    if (had_entry) {
        void *old = nullptr;
        linklist_findfirst(list, &old, nametab_objectlist_findbyobjectname, entry->object);
        if (old) {
            linklist_insertindex(list, entry, linklist_objptr2index(list, old));
            linklist_deleteobject(list, old);
            return;
        }
    }
    linklist_append(list, entry);
}

void add_helpfile(symbol *help, symbol *file)
{
    nametab_filenamelist *block = nametab_filenames_for_helpname(help);
    if (!block) {
        block = static_cast<nametab_filenamelist *>(sysmem_newptrclear(sizeof(nametab_filenamelist)));
        if (!block)
            return;
        hashtab_storeflags(s_tables.helpnames, help, reinterpret_cast<object *>(block), HASHTAB_FLAG_MEMORY);
    }
    symbol **end = block->names + block->count;
    // A full block keeps its first sixteen files.
    if (std::find(block->names, end, file) != end || block->count == NAMETAB_HELPFILES_MAX)
        return;
    *end = file;
    ++block->count;
}

}  // namespace

namespace vorl::nametab {

_hashtab *objectnames() { return s_tables.objectnames; }

nametab_objectentry *entry_of(symbol *name)
{
    object *value = nullptr;
    hashtab_lookup(s_tables.objectnames, name, &value);
    return reinterpret_cast<nametab_objectentry *>(value);
}

_linklist *objectlist(symbol *file)
{
    object *value = nullptr;
    hashtab_lookup(s_tables.filenames, file, &value);
    return reinterpret_cast<_linklist *>(value);
}

}  // namespace vorl::nametab

void nametab_add(symbol *name, symbol *file, symbol *help, symbol *tab)
{
    if (!name || !file)
        return;
    make_tables();
    const bool had_entry = vorl::nametab::entry_of(name) != nullptr;
    nametab_objectentry *entry = new_entry(name, file, help == ps_ || !help ? file : help, tab);
    if (!entry)
        return;
    hashtab_storeflags(s_tables.objectnames, name, reinterpret_cast<object *>(entry), HASHTAB_FLAG_NOT_OBJECT);
    _linklist *list = objectlist_made(file);
    if (name != file && help == file)
        lead_with_file(list, file);
    put_in_list(list, entry, had_entry);
    if (help && help != ps_)
        add_helpfile(help, file);
}

long nametab_objectlist_findbyobjectname(void *entry, void *name)
{
    return static_cast<nametab_objectentry *>(entry)->object == name;
}

nametab_filenamelist *nametab_filenames_for_helpname(symbol *help)
{
    object *value = nullptr;
    hashtab_lookup(s_tables.helpnames, help, &value);
    return reinterpret_cast<nametab_filenamelist *>(value);
}

// What the name table knows of one object name: its file, help name and help tab.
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

// The objects a file defines. A file is named by its stem: a suffix of a patcher,
// text file or external is cut off first. The list of a file counts its own name as one more object
// after its entries.
namespace {

constexpr long stem_capacity = 256;

// The suffixes registered for the file types a name-table file may have (texts, patchers and the
// externals of every platform), compared ignoring case. Help-file suffixes are not substituted, so
// they stay on. The file layer's format table will own these once the kernel reaches that layer.
constexpr std::array<std::string_view, 9> stripped_suffixes = {
    ".txt", ".qjo", ".qje", ".qje64", ".qjl_i386", ".qjl_x86_64", ".qjl_aarch64", ".pat", ".qjb"};

symbol *stem_of(const char *filename)
{
    char stem[stem_capacity];
    strncpy_zero(stem, filename, stem_capacity);
    if (char *dot = std::strrchr(stem, '.'))
        for (std::string_view suffix : stripped_suffixes)
            if (suffix.size() == std::strlen(dot) && vorl::casefree_compare(dot, suffix.data()) == 0) {
                *dot = 0;
                break;
            }
    return gensym(stem);
}

}  // namespace

_linklist *nametab_oblist(const char *filename, symbol **stem)
{
    symbol *s = stem_of(filename ? filename : "");
    if (stem)
        *stem = s;
    return vorl::nametab::objectlist(s);
}

long nametab_objectcount(const char *filename)
{
    return linklist_getsize(nametab_oblist(filename, nullptr)) + 1;
}

int nametab_objectname(const char *filename, symbol **out)
{
    // An empty list gives the stem and 0, as index 0 of it does.
    return nametab_objectname_index(filename, 0, out);
}

int nametab_objectname_index(const char *filename, long index, symbol **out)
{
    symbol *stem = nullptr;
    _linklist *list = nametab_oblist(filename, &stem);
    const long count = linklist_getsize(list);
    if (index >= 0 && index < count) {
        *out = static_cast<nametab_objectentry *>(linklist_getindex(list, index))->object;
        return 1;
    }
    *out = stem;
    return count > 0 && index == count ? 1 : 0;
}
