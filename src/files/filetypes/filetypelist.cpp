// filetypelist.cpp: the lists by which open dialogs, the search path and the loaders say which files
// they want (type codes and suffixes), and the record that holds types and suffixes side by side.
#include <algorithm>
#include <cstring>
#include <string>

#include "files/filetypes/filetypes.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

namespace {

// Builds, tests and converts fixed-size lists whose entries are each either a type code or a
// suffix. The entry's kind tells which member of its value to read, and count tells how many
// entries are in use, from the front. Lists are filled from type codes, from atoms or from a
// types_and_suffixes record, and file names are then tested against them entry by entry, the first
// match winning. An empty or null list counts as no restriction, not as a list that refuses
// everything.
filetypelist_entry type_entry(uint32_t type)
{
    filetypelist_entry entry{};
    entry.kind = FILETYPELIST_TYPE;
    entry.value.type = type;
    return entry;
}

filetypelist_entry suffix_entry(symbol *suffix)
{
    filetypelist_entry entry{};
    entry.kind = FILETYPELIST_SUFFIX;
    entry.value.suffix = suffix;
    return entry;
}

bool is_empty(const filetypelist *list)
{
    return !list || list->count <= 0;
}

filetypelist *new_list()
{
    return static_cast<filetypelist *>(sysmem_newptrclear(sizeof(filetypelist)));
}

template <typename T>
T *new_array(int64_t count)
{
    // Zero or a negative count gives null rather than an empty block, so a null array can simply
    // mean that there is nothing to hold.
    return count > 0 ? static_cast<T *>(sysmem_newptrclear(static_cast<size_t>(count) * sizeof(T))) : nullptr;
}

}  // namespace

filetypelist *filetypelist_from_types(const uint32_t *types, long count)
{
    filetypelist *list = new_list();
    if (!list)
        return nullptr;
    // Types beyond FILETYPELIST_MAX are dropped without notice, and null types give an empty list.
    // A null result thus means only that the allocation failed.
    for (long i = 0; types && i < std::min<long>(count, FILETYPELIST_MAX); ++i)
        list->entries[list->count++] = type_entry(types[i]);
    return list;
}

long filetypelist_addtypes(filetypelist *list, long count, const atom *atoms, long replace)
{
    if (!list)
        return 0;
    // Must come before the room is worked out, so that a replaced list offers its full capacity
    // again.
    if (replace)
        list->count = 0;
    // Each atom adds at most one entry, so limiting the atoms looked at to the free places keeps
    // the writes inside the array. In a full list the loop does not run.
    const long looked_at = std::min<long>(count, FILETYPELIST_MAX - list->count);
    long all_symbols = 1;
    for (long i = 0; atoms && i < looked_at; ++i) {
        if (atoms[i].type != AT_SYMBOL) {
            // A number is skipped but remembered: (TEXT 5 .txt) adds two entries and returns 0.
            all_symbols = 0;
            continue;
        }
        symbol *s = atoms[i].value.sym;
        uint32_t type;
        fileformat_symtofiletype(s, &type);
        // A leading dot decides: ".txt" is stored as a suffix with its dot, "TEXT" as a type code.
        list->entries[list->count++] = s->name[0] == '.' ? suffix_entry(s) : type_entry(type);
    }
    return all_symbols;
}

symbol *filetypelist_gettypesym(const filetypelist *list, long index)
{
    if (!list || index < 0 || index >= list->count)
        return nullptr;
    const filetypelist_entry &entry = list->entries[index];
    // A suffix is handed back as stored, while a type code has to be turned into a symbol first.
    if (entry.kind == FILETYPELIST_SUFFIX)
        return entry.value.suffix;
    symbol *s;
    fileformat_filetypetosym(entry.value.type, &s);
    return s;
}

long filetypelist_gettypes(const filetypelist *list, long count, atom *atoms)
{
    if (is_empty(list) || count < 1)
        return 1;
    long complete = 1;
    // With null atoms the loop writes nothing and only reports whether the entries looked at have
    // values.
    for (long i = 0; i < std::min<long>(count, list->count); ++i) {
        const filetypelist_entry &entry = list->entries[i];
        const bool has_value = (entry.kind == FILETYPELIST_TYPE && entry.value.type) ||
                               (entry.kind == FILETYPELIST_SUFFIX && entry.value.suffix);
        if (!has_value)
            complete = 0;
        // An entry without a value still fills its place, so atom i continues to stand for entry
        // i.
        if (atoms)
            atom_setsym(atoms + i, has_value ? filetypelist_gettypesym(list, i) : gensym("????"));
    }
    return complete;
}

long filetypelist_file_matches(const filetypelist *list, const char *name, uint32_t type, long *index)
{
    // No list accepts any file. The index -1 tells this from a match at entry 0.
    if (is_empty(list)) {
        if (index)
            *index = -1;
        return 1;
    }
    const std::string suffix = vorl::files::name_suffix(name);
    for (long i = 0; i < list->count; ++i) {
        const filetypelist_entry &entry = list->entries[i];
        // Type 0 means unknown and matches no type entry, though a suffix entry can still accept
        // the file. Suffixes are compared as text, dot and case included.
        const bool matches = entry.kind == FILETYPELIST_TYPE
                                 ? type && entry.value.type == type
                                 : entry.kind == FILETYPELIST_SUFFIX && entry.value.suffix &&
                                       !suffix.empty() && suffix == entry.value.suffix->name;
        if (matches) {
            if (index)
                *index = i;
            return 1;
        }
    }
    // The index is left as it was, so the caller must look at the result first.
    return 0;
}

short fileformat_filetypelist_containsfiletype(const char *name, filetypelist_entry *entry,
                                               const filetypelist *list)
{
    symbol *suffix = nullptr;
    // Unlike filetypelist_file_matches, this takes no type from the caller: the type comes from
    // the format registered for the name.
    const fileformat *format = fileformat_typelist_findtype(name, &suffix);
    if (is_empty(list)) {
        if (!suffix)
            return 0;
        *entry = format ? type_entry(format->type) : suffix_entry(suffix);
        return 1;
    }
    for (long i = 0; i < list->count; ++i) {
        const filetypelist_entry &candidate = list->entries[i];
        // Suffixes are compared here as symbols, by address, not as text.
        const bool matches = candidate.kind == FILETYPELIST_TYPE ? format && format->type == candidate.value.type
                                                                 : candidate.kind == FILETYPELIST_SUFFIX && suffix &&
                                                                       candidate.value.suffix == suffix;
        if (matches) {
            *entry = candidate;
            return 1;
        }
    }
    return 0;
}

// Overwrites the array pointers without freeing them, so a record in use must go through
// types_and_suffixes_cleanup first. Each array gets the full capacity, since the split between
// types and suffixes is not known yet.
void types_and_suffixes_setup(types_and_suffixes *record, long capacity)
{
    record->types = new_array<uint32_t>(capacity);
    record->suffixes = new_array<symbol *>(capacity);
    record->typecount = 0;
    record->suffixcount = 0;
}

// Frees the arrays but not the record, which suits a record that is part of something else.
// Clearing it afterwards leaves no stale pointers or counts behind.
void types_and_suffixes_cleanup(types_and_suffixes *record)
{
    if (!record)
        return;
    sysmem_freeptr(record->types);
    sysmem_freeptr(record->suffixes);
    *record = {};
}

void types_and_suffixes_free(types_and_suffixes *record)
{
    // The arrays go first because they can be reached only through the record.
    types_and_suffixes_cleanup(record);
    sysmem_freeptr(record);
}

long filetypelist_to_types_and_suffixes(const filetypelist *list, types_and_suffixes **record)
{
    // The caller owns the new record and releases it with types_and_suffixes_free.
    auto *out = static_cast<types_and_suffixes *>(sysmem_newptrclear(sizeof(types_and_suffixes)));
    *record = out;
    if (!out)
        return 0;
    // A null list or a negative count is read as no entries and gives an empty record, not a
    // failure.
    const int64_t count = list ? std::max<int64_t>(list->count, 0) : 0;
    const filetypelist_entry *entries = list ? list->entries : nullptr;
    // Counting first lets each array be exactly as long as needed: five entries with two types
    // give two and three places. Anything that is not a type counts as a suffix, and the loop
    // below must split by the same test or it would write past an array.
    const int64_t types = std::count_if(entries, entries + count,
                                        [](const filetypelist_entry &e) { return e.kind == FILETYPELIST_TYPE; });
    out->types = new_array<uint32_t>(types);
    out->suffixes = new_array<symbol *>(count - types);
    for (int64_t i = 0; i < count; ++i) {
        const filetypelist_entry &entry = entries[i];
        if (entry.kind == FILETYPELIST_TYPE && out->types)
            out->types[out->typecount++] = entry.value.type;
        else if (entry.kind != FILETYPELIST_TYPE && out->suffixes)
            out->suffixes[out->suffixcount++] = entry.value.suffix;
    }
    return 1;
}

long filetypelist_from_types_and_suffixes(const types_and_suffixes *record, filetypelist **list)
{
    // The total is tested before anything is written, so the loops below need no bounds test. On
    // this path *list keeps its old value, while a failed allocation sets it to null.
    if (!list || !record || record->typecount + record->suffixcount > FILETYPELIST_MAX)
        return 0;
    filetypelist *out = new_list();
    *list = out;
    if (!out)
        return 0;
    // Types go in before suffixes, so a list turned into a record and back can change order: (.a,
    // TEXT) returns as (TEXT, .a). That shifts the index filetypelist_file_matches reports and can
    // change which entry matches first.
    for (int64_t i = 0; i < record->typecount; ++i)
        out->entries[out->count++] = type_entry(record->types[i]);
    for (int64_t i = 0; i < record->suffixcount; ++i)
        out->entries[out->count++] = suffix_entry(record->suffixes[i]);
    return 1;
}
